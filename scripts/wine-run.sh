#!/usr/bin/env bash
# Runs one Windows program of the build in the test session's Wine prefix
# (ctest's emulator). The session itself is started by scripts/wine-session.sh.
set -u
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no Wine session; run the tests through scripts/test.sh" >&2
  exit 2
fi
export WINEDEBUG=${WINEDEBUG:--all}
# VQSim listens on fixed ports: tests that start it hold one host-wide lock, so test runs of
# several build trees at once take turns instead of meeting each other's simulator.
if [ -n "${VX_SIMULATOR_PORTS_LOCK:-}" ]; then
  exec flock "$VX_SIMULATOR_PORTS_LOCK" wine "$@"
fi
exec wine "$@"
