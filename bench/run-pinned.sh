#!/usr/bin/env bash
# Builds and runs vexlink_bench with the benchmark (client and its loopback peer are one process)
# and the Wine server on one core, in a Wine session of its own. Unpinned, the round trips hop
# between cores and the figures split into two groups; pinned, they are comparable.
#   bench/run-pinned.sh [build dir] [core]      (defaults: build, the last core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
core=${2:-$(( $(nproc) - 1 ))}

cmake --build "$build" --target vexlink_bench >/dev/null
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build" >/dev/null
taskset -p -c "$core" "$VX_WINESERVER_PID" >/dev/null
echo "vexlink_bench on core $core (with the Wine server)"
taskset -c "$core" "$root/scripts/wine-run.sh" "$build/bench/vexlink_bench.exe"
