#!/usr/bin/env bash
# Runs one Windows program of the build in the test session's Wine prefix
# (ctest's emulator). The session itself is started by scripts/wine-session.sh.
set -u
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no Wine session; run the tests through scripts/test.sh" >&2
  exit 2
fi
export WINEDEBUG=${WINEDEBUG:--all}
# A test of a full disk: the files the program writes may not grow past this many kilobytes, and
# a write past it fails instead of ending the program. (The Wine session's server, which writes
# the registry, was started before and keeps no such limit.)
if [ -n "${VX_FILE_SIZE_LIMIT_KB:-}" ]; then
  ulimit -f "$VX_FILE_SIZE_LIMIT_KB" || exit 2
  trap '' XFSZ
fi
run=(wine)
# VQSim listens on fixed ports: tests that start it hold one host-wide lock, so test runs of
# several build trees at once take turns instead of meeting each other's simulator. The lock's
# descriptor is not handed down: a program the test leaves behind (a Wine desktop, a simulator
# of a killed test) would otherwise hold the lock for every other tree.
if [ -n "${VX_SIMULATOR_PORTS_LOCK:-}" ]; then
  run=(flock -o "$VX_SIMULATOR_PORTS_LOCK" wine)
fi
# A test program whose windows need the keyboard focus gets an X display of its own: the X
# server has one input focus for all its clients, and Wine takes the focus from a program's
# window when the server gives the input focus to another program's window. (Such a program
# also makes a Wine desktop of its own, which keeps Wine's foreground window apart.)
if [ -n "${VX_OWN_DISPLAY:-}" ]; then
  source "$(dirname "$0")/wine-session.sh"
  virtual_display_start || exit 2
  trap 'kill "$VX_DISPLAY_PID" 2>/dev/null' EXIT
  trap 'exit 143' TERM INT
  DISPLAY=$VX_DISPLAY "${run[@]}" "$@"
  exit
fi
exec "${run[@]}" "$@"
