#!/usr/bin/env bash
# Runs the serial tests of vexlink_tests against a scripted instrument on a pseudo-terminal:
# socat makes the terminal, whose far end becomes COM42 of the Wine prefix, and connects it to the
# shell instrument of serial-instrument.sh.
#   serial-peer.sh <vexlink_tests.exe>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
port=42
link=$(mktemp -u /tmp/vexlink-serial.XXXXXX)
device=$WINEPREFIX/dosdevices/com$port

socat "PTY,link=$link,raw,echo=0" "EXEC:sh $here/serial-instrument.sh" &
peer=$!
cleanup() {
  rm -f "$device"
  kill "$peer" 2>/dev/null || true
  wait "$peer" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 1 50); do
  [ -e "$link" ] && break
  sleep 0.1
done
ln -sfn "$link" "$device"
VXL_TEST_COM=$port "$here/../../scripts/wine-run.sh" "$exe" --gtest_filter='Serial.*' --gtest_color=no
