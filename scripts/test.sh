#!/usr/bin/env bash
# Sets up this machine, builds everything and runs all tests under Wine.
#   scripts/test.sh [ctest arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# VX_TARGETS narrows the build to some targets (while other modules are mid-change).
if [ -n "${VX_TARGETS:-}" ]; then
  cmake --build "$build" -j "$(nproc)" --target $VX_TARGETS
else
  cmake --build "$build" -j "$(nproc)"
fi

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build"
ctest --test-dir "$build" --output-on-failure -j 8 "$@"
