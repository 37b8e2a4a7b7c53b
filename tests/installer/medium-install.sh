#!/usr/bin/env bash
# Installs VoltaryxLite from the installation medium through Installer.exe into a fresh Wine
# prefix, as on a clean Windows: once as on an English system and once as on a Japanese one. Each
# time Installer installs the application package of that language, runs Setup in the driver
# folder (with the stand-in driver package there) and closes itself when Setup has ended; the
# program's files, its start language and its Start-menu entry are checked, the installed program
# starts from its folder in that language, then the Windows Installer removes the application.
#   medium-install.sh MEDIUM_DIR TEST_DRIVER_MSI WORK_DIR
# The fresh prefix gets a virtual display and a Wine server of its own, so that its windows meet
# no other test's.
set -euo pipefail
medium=$1 driver=$2 work=$3

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../../scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$work" >/dev/null

# The medium as a user has it, in a folder whose name holds a space, with the driver packages
# that the instruments' maker supplies (here the stand-in).
copy="$work/install medium"
cp -R "$medium" "$copy"
cp "$driver" "$copy/ZQTUSB/zqtusb.msi"
cp "$driver" "$copy/ZQTUSB/zqtusb64.msi"

drive_c=$WINEPREFIX/drive_c
program_files="Program Files"
[ -d "$drive_c/Program Files (x86)" ] && program_files="Program Files (x86)"
installed=$drive_c/$program_files/VoltaryxLite
driver_file="$drive_c/$program_files/ZQTUSB test driver/readme.txt"
# The Start-menu entry, in the start menu of all users or of this one.
shortcut() {
  find "$drive_c" -path '*/Start Menu/Programs/VoltaryxLite/VoltaryxLite.lnk' -print -quit
}

# The files of the application package, by their long names.
package_files() {
  msiinfo export "$1" File | tail -n +4 | cut -f3 | sed 's/.*|//'
}

# The installed program starts from its folder, shows its window and, closed, saves its ini with the
# language it started in.
start_program() {
  local language=$1
  (cd "$installed" && wine VoltaryxLite.exe >/dev/null 2>&1) &
  local program=$! window= deadline=$((SECONDS + 60))
  while [ -z "$window" ] && kill -0 "$program" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    window=$(xdotool search --onlyvisible --name '^VoltaryxLite' 2>/dev/null | head -n1 || true)
    sleep 0.2
  done
  if [ -z "$window" ]; then
    fail "the installed VoltaryxLite.exe showed no window"
    kill "$program" 2>/dev/null || true
    return
  fi
  import -window root "$work/program-$language.png" 2>/dev/null || true
  # The program is left through its Exit step and takes no Alt+F4; without /F, taskkill asks
  # its windows to close, as that step does.
  wine taskkill /IM VoltaryxLite.exe >/dev/null 2>&1 || true
  if ! timeout 60 tail --pid="$program" -f /dev/null; then
    fail "VoltaryxLite.exe did not close"
    wineserver -k >/dev/null 2>&1 || true
  fi
  tr -d '\r' < "$installed/VoltaryxLite.ini" | grep -qx "LanguageSelected=$language" ||
    fail "VoltaryxLite.exe did not keep $language"
}

# locale  package-below-the-medium  language
install_as() {
  local locale=$1 package=$2 language=$3
  echo "== $language system ($locale)"
  # Installer closes itself when Setup has ended: it must come back on its own.
  if ! (cd "$copy" && LANG=$locale LC_ALL=$locale timeout 120 wine Installer.exe); then
    fail "Installer.exe did not end by itself"
  fi
  local name
  while read -r name; do
    [ -n "$(find "$installed" -name "$name" -print -quit 2>/dev/null)" ] || fail "$name not installed"
  done < <(package_files "$copy/$package")
  local ini
  ini=$(tr -d '\r' < "$installed/VoltaryxLite.ini" 2>/dev/null || true)
  grep -qx "LanguageFile=C:\\\\$program_files\\\\VoltaryxLite\\\\Language\\\\$language.lang" <<<"$ini" ||
    fail "program ini does not choose $language: $ini"
  grep -qx "LanguageSelected=$language" <<<"$ini" || fail "program ini does not select $language"
  if package_files "$copy/$package" | grep -qx VoltaryxLite.exe; then
    [ -n "$(shortcut)" ] || fail "no Start-menu entry"
    start_program "$language"
  fi
  [ -f "$driver_file" ] || fail "Setup did not install the driver package from the driver folder"

  wine msiexec /x "$(winepath -w "$copy/$package")" /qn || fail "uninstall failed"
  wine msiexec /x "$(winepath -w "$driver")" /qn || true
  # What the program wrote itself (its ini, log, layouts) is the user's and stays.
  while read -r name; do
    [ -z "$(find "$installed" -name "$name" -print -quit 2>/dev/null)" ] || fail "uninstall left $name"
  done < <(package_files "$copy/$package")
  [ -z "$(shortcut)" ] || fail "uninstall left the Start-menu entry"
}

install_as en_US.UTF-8 'VoltaryxLite/English/setupEng.msi' English
install_as ja_JP.UTF-8 'VoltaryxLite/Japanese/setup.msi' Japanese

# Without Setup.exe in the driver folder Installer says so, and closes once the message is read.
echo "== no Setup.exe in the driver folder"
rm "$copy/ZQTUSB/Setup.exe"
(cd "$copy" && LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 wine Installer.exe) &
installer=$!
# The frame, titled like the message, shows for a moment while it is made: every visible window of
# that title is answered until Installer has ended.
answered=
deadline=$((SECONDS + 60))
while kill -0 "$installer" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
  for window in $(xdotool search --onlyvisible --name '^Installer$' 2>/dev/null); do
    import -window root "$work/installer-message.png" 2>/dev/null || true
    # xdotool reports a failure even when the key arrived: Installer's ending tells.
    xdotool key --window "$window" Return 2>/dev/null || true
    answered=1
  done
  sleep 0.2
done
[ -n "$answered" ] || fail "no message that Setup could not be started"
if kill -0 "$installer" 2>/dev/null; then
  fail "Installer.exe did not end after its message"
  kill "$installer" 2>/dev/null || true
fi
wait "$installer" 2>/dev/null || true
# The message came after the package: the frame was made and the install ran.
[ -f "$installed/vexlink.dll" ] || fail "the application package was not installed before the message"
wine msiexec /x "$(winepath -w "$copy/VoltaryxLite/English/setupEng.msi")" /qn || fail "uninstall failed"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "medium installed and removed in both languages"
