#!/usr/bin/env bash
# Sets up this machine, builds VoltaryxLite.exe with the simulator and the shipped demo recording,
# and starts it under Wine in demo mode, which needs no instrument: on your display when there is
# one, where you choose the recording; else on a virtual display, where a tour chooses it, connects
# the simulated instrument, starts measuring, takes a screenshot once the first readings show,
# prints the screenshot's path and ends.
#   scripts/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target VoltaryxLite VQSim vxlanguage vxmanuals vxdemo DemoTour
program=$build/VoltaryxLite.exe

# Demo mode: the program ini beside the program asks for it (the maker's user, StartDemo=1); what
# else the ini holds stays.
ini=$build/VoltaryxLite.ini
[ -f "$ini" ] || printf '[SYSTEM]\r\n' >"$ini"
awk -v RS='\r?\n' -v ORS='\r\n' '
  function put_missing() { if (!user) print "User=qorstech"; if (!demo) print "StartDemo=1"; user = demo = 1 }
  /^\[/ { if (in_system) put_missing(); in_system = ($0 == "[SYSTEM]"); seen = seen || in_system }
  in_system && /^User=/ { print "User=qorstech"; user = 1; next }
  in_system && /^StartDemo=/ { print "StartDemo=1"; demo = 1; next }
  { print }
  END { if (in_system) put_missing(); else if (!seen) { print "[SYSTEM]"; put_missing() } }
' "$ini" >"$ini.new"
mv "$ini.new" "$ini"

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
if ! wine "$build/tests/demo/DemoTour.exe"; then
  echo "run: the demo did not start" >&2
  exit 1
fi
# Let the frame paint what it shows.
sleep 3
mkdir -p "$build/screenshots"
shot=$build/screenshots/VoltaryxLite.png
import -window root "$shot"
echo "VoltaryxLite measures in demo mode on a virtual display; screenshot: $shot"
