#!/usr/bin/env bash
# Runs test cases against a scripted instrument on a serial port: socat makes a pseudo-terminal,
# whose far end becomes COM<port> of the Wine prefix, and connects it to serial-instrument.sh.
# The test program learns the port number from the named environment variable.
#   with-serial-instrument.sh <port> <variable> <test.exe> <gtest filter>
set -euo pipefail
port=$1
variable=$2
exe=$3
filter=$4
here=$(cd "$(dirname "$0")" && pwd)
link=$(mktemp -u /tmp/vx-serial.XXXXXX)
device=$WINEPREFIX/dosdevices/com$port
saved=$(readlink "$device" 2>/dev/null || true)

socat "PTY,link=$link,raw,echo=0" "EXEC:sh $here/serial-instrument.sh" &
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
env "$variable=$port" "$here/../../scripts/wine-run.sh" "$exe" --gtest_filter="$filter" --gtest_color=no
