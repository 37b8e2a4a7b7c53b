#!/usr/bin/env bash
# Runs one Windows program of the build in the test session's Wine prefix
# (ctest's emulator). The session itself is started by scripts/wine-session.sh.
set -u
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no Wine session; run the tests through scripts/test.sh" >&2
  exit 2
fi
export WINEDEBUG=${WINEDEBUG:--all}
# VQSim listens on fixed ports. Where the host allows it, a test that starts it gets a loopback of
# its own, so test runs of several build trees at once never meet each other's simulator; elsewhere
# such tests hold one host-wide lock and take turns.
if [ -n "${VX_SIMULATOR_PORTS_LOCK:-}" ]; then
  if command -v ip >/dev/null && unshare -n ip link set lo up 2>/dev/null; then
    exec unshare -n sh -c 'ip link set lo up && exec wine "$@"' wine-run "$@"
  fi
  exec flock "$VX_SIMULATOR_PORTS_LOCK" wine "$@"
fi
exec wine "$@"
