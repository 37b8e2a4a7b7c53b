# Sourced: starts and stops the Wine session that tests and the demo run in.
#   wine_session_start BUILD_DIR   exports DISPLAY and WINEPREFIX
#   wine_session_stop              stops what start started, by process id
# A private prefix lives in the build tree; a virtual X display gives windows a
# screen; a persistent wineserver makes each program start in well under a second.

# Starts a virtual X display on a free number: sets VX_DISPLAY (":N") and VX_DISPLAY_PID.
virtual_display_start() {
  local dfile
  dfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
  VX_DISPLAY_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$dfile" ] && break
    sleep 0.1
  done
  if [ ! -s "$dfile" ]; then
    echo "wine-session: the virtual display did not start" >&2
    rm -f "$dfile"
    return 1
  fi
  VX_DISPLAY=":$(head -n1 "$dfile")"
  rm -f "$dfile"
}

wine_session_start() {
  local build=$1
  mkdir -p "$build"
  export WINEPREFIX
  WINEPREFIX=$(cd "$build" && pwd)/wineprefix
  export WINEDEBUG=${WINEDEBUG:--all}
  # No installer dialogs for components the programs do not use.
  export WINEDLLOVERRIDES="mscoree,mshtml="

  virtual_display_start || return 1
  VX_XVFB_PID=$VX_DISPLAY_PID
  export DISPLAY=$VX_DISPLAY

  wineserver -f -p >/dev/null 2>&1 &
  VX_WINESERVER_PID=$!
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-session: creating the Wine prefix (once per build tree)"
    wineboot -i >/dev/null 2>&1
  fi
  # Without a window manager on the virtual display, Wine waits two seconds for every
  # managed top-level window it hides or destroys; unmanaged windows go at once.
  if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
  fi
  # Window captions draw their buttons with the Marlett symbol font; this build of Wine does not
  # find it in its own font folder, so the prefix gets a copy.
  if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'Marlett (TrueType)' \
      /d marlett.ttf /f </dev/null >/dev/null 2>&1 || true
  fi
  # Japanese texts. The program's fonts are Tahoma ("MS Shell Dlg"), which Wine draws with DejaVu
  # Sans; for the characters a font lacks, Wine follows the font's links, as Windows links Tahoma
  # to its Japanese font. Tahoma is named DejaVu Sans outright, and DejaVu Sans links to the IPA
  # Gothic font of the setup script.
  if ! grep -q 'ipag.ttf,IPAGothic' "$WINEPREFIX/system.reg" 2>/dev/null; then
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /d "DejaVu Sans" /f </dev/null >/dev/null 2>&1 || true
    local face
    for face in "DejaVu Sans" "DejaVu Sans Bold"; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
        /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f </dev/null >/dev/null 2>&1 || true
    done
  fi
  # The prefix's services start with its first program and keep the output pipes they inherit;
  # started here, away from ctest, they cannot hold a test's output open.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true

  echo "wine-session: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    # Ends the programs of this prefix only, then its server.
    wineserver -k >/dev/null 2>&1 || true
  fi
  local pid
  for pid in ${VX_WINESERVER_PID:-} ${VX_XVFB_PID:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  VX_WINESERVER_PID=
  VX_XVFB_PID=
}
