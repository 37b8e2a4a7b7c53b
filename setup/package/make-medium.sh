#!/usr/bin/env bash
# Lays out the installation medium in OUT and packs it into OUT.zip:
#   Installer.exe
#   VoltaryxLite/English/setupEng.msi    the application, starting in English
#   VoltaryxLite/Japanese/setup.msi      the application, starting in Japanese
#   ZQTUSB/Setup.exe                     the driver packages zqtusb.msi and zqtusb64.msi come from
#                                        the instruments' maker and are not included
# The application packages hold every file and folder given after "--", as they are.
#   make-medium.sh OUT INSTALLER_EXE SETUP_EXE PACKAGE_WXS -- FILE_OR_FOLDER...
set -euo pipefail
out=$(realpath -m "$1") installer=$2 setup=$3 wxs=$(realpath "$4")
shift 4
[ "${1:-}" = "--" ] && shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files"
for item in "$@"; do
  cp -R "$item" "$work/files/"
done

cd "$work"
# wixl reads sources only by relative paths.
find "$work/files" -type f | LC_ALL=C sort |
  wixl-heat --directory-ref INSTALLDIR --component-group ApplicationFiles --var var.FilesDir -p "$work/files/" \
  > files.wxs
defines=(-D FilesDir=files)
[ -f files/VoltaryxLite.exe ] && defines+=(-D Program=1)

# package  language  language id
build_package() {
  local msi=$1 language=$2 id=$3
  wixl -o "$msi" "${defines[@]}" -D Language="$language" -D LanguageId="$id" "$wxs" files.wxs
  # What wixl cannot write: the program ini lines that make this language the one the program starts
  # with.
  msibuild "$msi" -q "CREATE TABLE \`IniFile\` (\`IniFile\` CHAR(72) NOT NULL, \`FileName\` CHAR(255) NOT NULL, \
\`DirProperty\` CHAR(72), \`Section\` CHAR(96) NOT NULL, \`Key\` CHAR(128) NOT NULL, \`Value\` CHAR(255) NOT NULL, \
\`Action\` SHORT NOT NULL, \`Component_\` CHAR(72) NOT NULL PRIMARY KEY \`IniFile\`)"
  msibuild "$msi" -q "INSERT INTO \`IniFile\` (\`IniFile\`, \`FileName\`, \`DirProperty\`, \`Section\`, \`Key\`, \
\`Value\`, \`Action\`, \`Component_\`) VALUES ('LanguageFile', 'VoltaryxLite.ini', 'INSTALLDIR', 'SYSTEM', \
'LanguageFile', '[INSTALLDIR]Language\\$language.lang', 0, 'StartLanguage')"
  msibuild "$msi" -q "INSERT INTO \`IniFile\` (\`IniFile\`, \`FileName\`, \`DirProperty\`, \`Section\`, \`Key\`, \
\`Value\`, \`Action\`, \`Component_\`) VALUES ('LanguageSelected', 'VoltaryxLite.ini', 'INSTALLDIR', 'SYSTEM', \
'LanguageSelected', '$language', 0, 'StartLanguage')"
  msibuild "$msi" -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveIniValues', 3100)"
  msibuild "$msi" -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteIniValues', 5100)"
}

medium=$work/medium
mkdir -p "$medium/VoltaryxLite/English" "$medium/VoltaryxLite/Japanese" "$medium/ZQTUSB"
build_package "$medium/VoltaryxLite/English/setupEng.msi" English 1033
build_package "$medium/VoltaryxLite/Japanese/setup.msi" Japanese 1041
cp "$installer" "$medium/Installer.exe"
cp "$setup" "$medium/ZQTUSB/Setup.exe"

rm -rf "$out" "$out.zip"
mkdir -p "$(dirname "$out")"
cp -R "$medium" "$out"
(cd "$out" && cmake -E tar cf "$out.zip" --format=zip .)
echo "medium: $out"
