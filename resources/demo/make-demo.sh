#!/usr/bin/env bash
# Runs the demo recorder under Wine at build time, in the build tree's prefix, on a virtual display
# of its own (Wine gives windows, even hidden ones, only with a display). The simulator's fixed
# ports are held by the same host-wide lock as the tests that start it.
#   make-demo.sh BUILD_DIR RECORDER PACKAGE RECORDING_FOLDER ICON READINGS
set -euo pipefail
build=$1 recorder=$2 package=$3 folder=$4 icon=$5 readings=$6

export WINEPREFIX
WINEPREFIX=$(cd "$build" && pwd)/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
dfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$dfile"' EXIT
for _ in $(seq 1 100); do
  [ -s "$dfile" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$dfile")"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "make-demo: creating the Wine prefix (once per build tree)"
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi

# A server of our own, gone as soon as the recorder and the simulator have ended, so that a test
# session started next finds the prefix free; when one already serves the prefix, we use that.
# The recorder reports on its standard output; Wine's own messages are dropped.
wineserver -f -p0 >/dev/null 2>&1 &
server=$!
sleep 0.2
kill -0 "$server" 2>/dev/null || server=

mkdir -p "$(dirname "$package")" "$folder"
status=0
flock /tmp/voltaryx-simulator-ports.lock wine "$recorder" "$(winepath -w "$package")" "$(winepath -w "$folder")" \
  "$(winepath -w "$icon")" "$readings" 2>/dev/null || status=$?
if [ -n "$server" ]; then
  wait "$server" || true
fi
exit "$status"
