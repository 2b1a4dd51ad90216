#!/usr/bin/env bash
# Sets up, builds in Release and starts the editor:
#   scripts/run-editor.sh [SOURCE.KZX]
# It builds everything the installation holds (target `programs`), so
# `cmake --install build/release` can follow.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" --preset release >/dev/null
cmake --build "$here/build/release" --target programs -j"$(nproc)"
exec "$here/build/release/vexlorm" "$@"
