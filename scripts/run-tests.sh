#!/usr/bin/env bash
# Sets up, builds and runs every test headless; ends with CTest's summary.
#
# The install steps of the README are tried first, into a scratch prefix.
# Two configurations: the release build with every test, then the core and
# its unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# which also fuzzes every reader briefly (fuzz/run.sh, with clang). The exit
# status is non-zero when any test of either failed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"
build="$here/build/release"
sanitize="$here/build/sanitize"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Both configurations are the presets of CMakePresets.json, so a developer's
# `cmake --preset sanitize` is the same build as this script's.
cmake -S "$here" --preset release >/dev/null
# The README's install steps first: what `programs` builds is all that
# `cmake --install` needs, and the installed programs run.
cmake --build "$build" --target programs -j"$jobs"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for program in vexlorm-cli vexlorm vexlorm-play; do
  # --version answers before any window, so it runs without a display.
  installed="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$scratch/prefix/bin/$program" --version)"
  [[ "$installed" == "$program "* ]] || { echo "The installed $program said: $installed"; exit 1; }
  echo "Installed into a scratch prefix and ran: $installed"
done
# The installed tree as a desktop meets it: the validators, the icons, the
# file types, the completion, no RPATH, the help file and the 3-D module.
"$here/scripts/check-install.sh" "$scratch/prefix"
cmake --build "$build" -j"$jobs"
cmake -S "$here" --preset sanitize >/dev/null
cmake --build "$sanitize" -j"$jobs"
# Each test brings its own environment (tests/CMakeLists.txt): offscreen
# windows, and XDG folders of its own away from the user's settings,
# instance socket and recovery copies. The few tests that need a real
# display server (the clipboard between two processes, the window's frame)
# start their own Xvfb.
status=0
ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 600 || status=1
# Sanitizer reports end the program that made them, so a test with one fails.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
[ "$status" -eq 0 ] || echo "The release configuration failed (its summary is above); going on."
ctest --test-dir "$sanitize" -j"$jobs" --output-on-failure --timeout 600 || status=1
# The house formatting (.clang-format) over every source and header.
"$here/scripts/check-format.sh" || status=1
exit "$status"
