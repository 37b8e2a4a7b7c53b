#!/usr/bin/env bash
# Sets up this machine, builds VoltaryxLite.exe and starts it under Wine: on your display when
# there is one; else on a virtual display, where it takes a screenshot once the program has
# started, prints the screenshot's path and ends the program.
#   scripts/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target VoltaryxLite
program=$build/VoltaryxLite.exe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export WINEPREFIX=$build/wineprefix
  export WINEDEBUG=${WINEDEBUG:--all}
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "run: creating the Wine prefix (once per build tree)"
    wineboot -i >/dev/null 2>&1
  fi
  exec wine "$program"
fi

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build"
wine "$program" >/dev/null 2>&1 &
window=
for _ in $(seq 1 120); do
  window=$(xdotool search --onlyvisible --name '^VoltaryxLite' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.5
done
if [ -z "$window" ]; then
  echo "run: VoltaryxLite did not show its window" >&2
  exit 1
fi
# Let the frame lay its bars out and paint.
sleep 3
mkdir -p "$build/screenshots"
shot=$build/screenshots/VoltaryxLite.png
import -window root "$shot"
echo "VoltaryxLite started on a virtual display; screenshot: $shot"
