#!/usr/bin/env bash
# Draws the pictures of the demo dialogs, the language editor and the shipped demo package into
# resources/images/ with ImageMagick. The drawn files are kept in the repository; run this again
# only to change a picture.
#   resources/demo/draw-demo-images.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/.." && pwd)/images
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
im=/usr/bin/convert
font=DejaVu-Sans-Bold
fontplain=DejaVu-Sans

blue='#1f4fbf'; navy='#0b2a70'; gold='#ffd23f'; screen='#10301c'; trace='#5cff7a'
green='#1e9e3a'; red='#d12a2a'; paper='#ffffff'; ink='#303030'

canvas() {
  local size=$1 file=$2; shift 2
  "$im" -size "${size}x${size}" xc:none "$@" "$file"
}
# icon NAME DRAWN48: an icon of 48, 32 and 16 pixels from a 48-pixel drawing.
icon() {
  "$im" "$2" \( -clone 0 -resize 32x32 \) \( -clone 0 -resize 16x16 \) "$out/$1.ico"
}
# button_icon NAME DRAWN: a 16-pixel icon for the small icon buttons.
button_icon() {
  "$im" "$2" -resize 16x16 "$out/$1.ico"
}

# The banner above the demo list: 480 x 180, the program's tile and name over a measuring screen.
"$im" -size 480x180 gradient:'#2a5bd0'-'#0b2a70' \
  -fill "$screen" -stroke '#9fb6ea' -strokewidth 2 -draw "roundrectangle 318,24 462,132 8,8" \
  -fill none -stroke "$gold" -strokewidth 4 -draw "path 'M 328,78 C 346,30 364,30 382,78 S 418,126 452,78'" \
  -stroke "$trace" -strokewidth 2 -draw "path 'M 328,78 C 346,54 364,54 382,78 S 418,102 452,78'" \
  -fill "$paper" -stroke none -font "$font" -pointsize 36 -annotate +24+80 "VoltaryxLite" \
  -fill "$gold" -font "$font" -pointsize 24 -annotate +26+118 "Demonstration" \
  -fill '#c8d6f5' -font "$fontplain" -pointsize 14 -annotate +26+160 "Choose a recording to start the simulator." \
  -type TrueColor "BMP3:$out/demo_banner.bmp"

# Add and delete of the demo edit dialog, and its two spare buttons (up and down).
canvas 48 "$tmp/add.png" -fill "$green" -stroke '#12662a' -strokewidth 3 -draw "circle 24,24 24,3" \
  -fill "$paper" -stroke none -draw "rectangle 20,10 28,38 rectangle 10,20 38,28"
canvas 48 "$tmp/delete.png" -fill "$red" -stroke '#7a1010' -strokewidth 3 -draw "circle 24,24 24,3" \
  -fill "$paper" -stroke none -draw "rectangle 10,20 38,28"
canvas 48 "$tmp/up.png" -fill "$blue" -stroke "$navy" -strokewidth 3 -draw "polygon 24,5 44,30 32,30 32,43 16,43 16,30 4,30"
canvas 48 "$tmp/down.png" -fill "$blue" -stroke "$navy" -strokewidth 3 -draw "polygon 24,43 44,18 32,18 32,5 16,5 16,18 4,18"
button_icon demo_add "$tmp/add.png"
button_icon demo_delete "$tmp/delete.png"
button_icon demo_up "$tmp/up.png"
button_icon demo_down "$tmp/down.png"

# The language editor: a page with a pen.
canvas 48 "$tmp/langedit.png" -fill "$paper" -stroke "$ink" -strokewidth 2 -draw "polygon 6,4 30,4 38,12 38,44 6,44" \
  -stroke "$blue" -draw "line 11,16 31,16 line 11,23 33,23 line 11,30 25,30" \
  -fill "$gold" -stroke '#8a6414' -strokewidth 2 -draw "polygon 30,40 44,18 48,21 34,43" \
  -fill "$ink" -stroke none -draw "polygon 30,40 34,43 29,45"
icon language_editor "$tmp/langedit.png"

# The shipped recording's entry: a one-phase supply with its current.
canvas 48 "$tmp/vq51.png" -fill "$screen" -stroke "$ink" -strokewidth 2 -draw "roundrectangle 3,6 44,42 4,4" \
  -fill none -stroke "$gold" -strokewidth 3 -draw "path 'M 6,24 C 12,6 18,6 24,24 S 36,42 42,24'" \
  -stroke "$trace" -strokewidth 2 -draw "path 'M 6,28 C 12,16 18,16 24,28 S 36,36 42,24'"
icon demo_vq51 "$tmp/vq51.png"

echo "drawn into $out"
