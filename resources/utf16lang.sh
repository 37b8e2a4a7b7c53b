#!/bin/sh
# utf16lang.sh SOURCE OUTPUT: UTF-8 text with LF line ends -> UTF-16LE with a byte-order mark
# and CR LF line ends, the form the program's language files take.
set -eu
tmp="$2.tmp"
printf '\377\376' > "$tmp"
sed 's/$/\r/' "$1" | iconv -f UTF-8 -t UTF-16LE >> "$tmp"
mv "$tmp" "$2"
