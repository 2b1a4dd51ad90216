#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), runs each for SECONDS (default 60), then
# replays every seed corpus. Fails on any crash, leak, timeout or sanitizer
# report.
#
#   fuzz/run.sh [SECONDS]
#
# Environment: FUZZ_BUILD_DIR (default build/fuzz), FUZZ_TARGETS (names,
# default all), FUZZ_JOBS (targets run side by side, default 1).
# The corpus a run grows is kept in the build directory; an input that
# fails is saved there under artifacts/ and named in the output. Copy it
# into fuzz/corpus/<target>/ with its fix, so that the replay keeps it.
set -euo pipefail
seconds="${1:-60}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$here/build/fuzz}"
jobs="${FUZZ_JOBS:-1}"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXLORM_BUILD_GUI=OFF -DVEXLORM_BUILD_TESTS=OFF -DVEXLORM_BUILD_BENCHMARKS=OFF \
  -DVEXLORM_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for f in "$here"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# One target: fuzz for the given time on a working copy of its corpus, then
# replay the seed corpus alone. Prints one line of figures.
run_target() {
  local t="$1" seeds="$here/fuzz/corpus/$1" work="$build/corpus/$1"
  local artifacts="$build/artifacts/$1/" log="$build/logs/$1.log"
  local dict=() status=0
  mkdir -p "$seeds" "$work" "$artifacts" "$(dirname "$log")"
  [ -f "$here/fuzz/$t.dict" ] && dict=("-dict=$here/fuzz/$t.dict")
  local start=$SECONDS
  "$build/fuzz/$t" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$work" "$seeds" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    "$build/fuzz/$t" -runs=0 -timeout=10 -artifact_prefix="$artifacts" "$seeds" \
      >>"$log" 2>&1 || status=$?
  fi
  local execs rate
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  printf '%-24s %s  %s runs, %s exec/s, corpus %s files, %s s\n' "$t" \
    "$([ "$status" -eq 0 ] && echo ok || echo FAILED)" "${execs:-?}" "${rate:-?}" \
    "$(find "$work" -type f | wc -l)" "$((SECONDS - start))"
  if [ "$status" -ne 0 ]; then
    grep -E 'ERROR|SUMMARY|property failed|Test unit written|runtime error' "$log" | head -20
    echo "  full log: $log"
  fi
  return "$status"
}

failed=0
pids=()
names=()
for t in "${targets[@]}"; do
  run_target "$t" &
  pids+=("$!")
  names+=("$t")
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] && echo "fuzz: all targets passed" || echo "fuzz: FAILED"
exit "$failed"
