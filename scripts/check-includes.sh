#!/usr/bin/env bash
# Checks that the core's folders include downwards only: a file may include
# its own folder's headers and those of the folders on lower levels (or on
# its own level), never one above. Lists every include that points up, and
# every core folder the levels below do not place, and fails.
#
#   0  platform commands version
#   1  document settings toolbar
#   2  lines source quiz_data question_text search
#   3  exchange play proof recovery
#   4  editor
#
# The library's files are held to it; the tests beside them are not: they
# are linked into one program with the whole core, and some drive their
# folder's code through the editor above it (recovery/recovery_test.cpp)
# or hold every reader of a question to one table of cases.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
core="${1:-$here/src/core}"
declare -A level=(
  [platform]=0 [commands]=0 [version]=0
  [document]=1 [settings]=1 [toolbar]=1
  [lines]=2 [source]=2 [quiz_data]=2 [question_text]=2 [search]=2
  [exchange]=3 [play]=3 [proof]=3 [recovery]=3
  [editor]=4
)
status=0
for dir in "$core"/*/; do
  folder="$(basename "$dir")"
  if [[ -z "${level[$folder]+set}" ]]; then
    echo "src/core/$folder/ has no level in scripts/check-includes.sh"
    status=1
  fi
done
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  [[ "$rest" =~ include[[:space:]]+\"([^/\"]+)/ ]] || continue
  target="${BASH_REMATCH[1]}"
  relative="${file#"$core"/}"
  folder="${relative%%/*}"
  [[ -n "${level[$target]+set}" && -n "${level[$folder]+set}" ]] || continue
  if ((level[$target] > level[$folder])); then
    echo "src/core/$relative:$line: $folder/ (level ${level[$folder]}) includes $target/ (level ${level[$target]})"
    status=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' \
           --include='*.h' --include='*.cpp' --exclude='*_test.cpp' "$core")
if ((status == 0)); then
  echo "Includes: every core folder includes downwards only."
fi
exit "$status"
