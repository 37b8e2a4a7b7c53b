#!/usr/bin/env bash
# Runs the RS-232 search cases of connect_sim_tests against a scripted instrument on a
# pseudo-terminal: socat makes the terminal, whose far end becomes COM3 of the Wine prefix (the
# search probes COM1 to COM3 only), and connects it to the shell instrument of the vexlink tests.
#   serial-search.sh <connect_sim_tests.exe>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
port=3
link=$(mktemp -u /tmp/vx-serial-search.XXXXXX)
device=$WINEPREFIX/dosdevices/com$port
saved=$(readlink "$device" 2>/dev/null || true)

socat "PTY,link=$link,raw,echo=0" "EXEC:sh $here/../vexlink/serial-instrument.sh" &
peer=$!
cleanup() {
  rm -f "$device"
  [ -n "$saved" ] && ln -sfn "$saved" "$device"
  kill "$peer" 2>/dev/null || true
  wait "$peer" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 1 50); do
  [ -e "$link" ] && break
  sleep 0.1
done
ln -sfn "$link" "$device"
VX_TEST_COM=$port "$here/../../scripts/wine-run.sh" "$exe" --gtest_filter='SerialSearch.*' --gtest_color=no
