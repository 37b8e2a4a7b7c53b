#!/usr/bin/env bash
# Draws the program's icons and toolbar bitmaps into resources/images/ with ImageMagick.
# The drawn files are kept in the repository; run this again only to change a picture.
#   resources/draw-images.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$here/images
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
im=/usr/bin/convert
font=DejaVu-Sans-Bold

# Colours of the program's pictures.
blue='#1f4fbf'; navy='#0b2a70'; gold='#ffd23f'; screen='#10301c'; trace='#5cff7a'
green='#1e9e3a'; red='#d12a2a'; paper='#ffffff'; ink='#303030'; frameblue='#3a6fd8'

# canvas SIZE FILE DRAW...: a transparent square with the given draw primitives.
canvas() {
  local size=$1 file=$2; shift 2
  "$im" -size "${size}x${size}" xc:none "$@" "$file"
}

# ---- Icons ---------------------------------------------------------------------------------
# icon NAME DRAWN48: an icon of 48, 32 and 16 pixels from a 48-pixel drawing.
icon() {
  local name=$1 src=$2
  "$im" "$src" \( -clone 0 -resize 32x32 \) \( -clone 0 -resize 16x16 \) "$out/$name.ico"
}

# disabled SRC DST: the greyed picture of a step that cannot be chosen yet.
disabled() {
  "$im" "$1" -colorspace Gray -level 0%,60% +level 45%,95% -channel A -evaluate multiply 0.8 +channel "$2"
}

# The program: a blue tile with a golden waveform.
canvas 48 "$tmp/app.png" -fill "$blue" -stroke "$navy" -strokewidth 2 -draw "roundrectangle 3,3 44,44 8,8" \
  -fill none -stroke "$gold" -strokewidth 4 -draw "path 'M 9,30 C 15,8 20,8 24,24 S 33,40 39,18'"
icon app "$tmp/app.png"

# A page of the assistant: a sheet with a folded corner and lines.
page_lines="line 14,20 32,20 line 14,26 34,26 line 14,32 34,32 line 14,38 28,38"
canvas 48 "$tmp/page.png" -fill "$paper" -stroke "$ink" -strokewidth 2 \
  -draw "polygon 9,4 31,4 39,12 39,44 9,44" -fill '#d8d8d8' -draw "polygon 31,4 31,12 39,12" \
  -stroke "$frameblue" -draw "$page_lines"
icon page "$tmp/page.png"

# view_frame FILE DRAW...: a dark measuring screen with a picture on it.
view_frame() {
  local file=$1; shift
  canvas 48 "$file" -fill "$screen" -stroke "$ink" -strokewidth 2 -draw "roundrectangle 3,6 44,42 4,4" \
    -fill none -stroke '#2f6a44' -strokewidth 1 -draw "line 6,24 41,24 line 24,9 24,39" "$@"
}
view_frame "$tmp/numeric.png" -fill "$trace" -stroke none -font "$font" -pointsize 17 -gravity center -annotate +0+0 "123"
view_frame "$tmp/list.png" -stroke "$trace" -strokewidth 3 -draw "line 9,13 38,13 line 9,20 33,20 line 9,27 38,27 line 9,34 30,34"
view_frame "$tmp/matrix.png" -stroke "$trace" -strokewidth 2 \
  -draw "line 17,8 17,40 line 30,8 30,40 line 5,16 42,16 line 5,28 42,28"
view_frame "$tmp/trend.png" -fill none -stroke "$gold" -strokewidth 3 -draw "polyline 7,36 14,30 20,33 27,20 33,24 40,11"
view_frame "$tmp/bar.png" -fill "$trace" -stroke none \
  -draw "rectangle 8,12 13,39 rectangle 17,22 22,39 rectangle 26,29 31,39 rectangle 35,34 40,39"
view_frame "$tmp/wave.png" -fill none -stroke "$gold" -strokewidth 3 -draw "path 'M 6,24 C 12,4 18,4 24,24 S 36,44 42,24'"
for v in numeric list matrix trend bar wave; do icon "view_$v" "$tmp/$v.png"; done

# The steps of the assistant, each enabled and greyed.
canvas 48 "$tmp/connect.png" -fill '#e0e0e0' -stroke "$ink" -strokewidth 2 \
  -draw "roundrectangle 2,14 18,34 3,3 roundrectangle 30,14 46,34 3,3" \
  -fill "$trace" -stroke none -draw "rectangle 5,18 15,24 rectangle 33,18 43,24" \
  -fill none -stroke "$gold" -strokewidth 4 -draw "path 'M 18,28 C 24,40 24,8 30,20'"
canvas 48 "$tmp/setting.png" -fill none -stroke "$ink" -strokewidth 3 \
  -draw "line 10,8 10,40 line 24,8 24,40 line 38,8 38,40" -fill "$frameblue" -stroke "$navy" -strokewidth 2 \
  -draw "rectangle 4,26 16,32 rectangle 18,12 30,18 rectangle 32,20 44,26"
canvas 48 "$tmp/measure.png" -fill "$paper" -stroke "$ink" -strokewidth 2 -draw "circle 24,28 24,6" \
  -fill none -stroke "$red" -strokewidth 3 -draw "line 24,28 36,14" -fill "$ink" -stroke none -draw "circle 24,28 24,31" \
  -stroke "$ink" -strokewidth 2 -draw "line 8,28 12,28 line 24,11 24,15 line 40,28 36,28"
canvas 48 "$tmp/file.png" -fill '#f2c14e' -stroke '#8a6414' -strokewidth 2 \
  -draw "polygon 4,12 18,12 22,16 44,16 44,40 4,40" -fill '#ffd97a' -draw "polygon 4,20 44,20 44,40 4,40"
canvas 48 "$tmp/exit.png" -fill '#b07a45' -stroke '#5c3b1c' -strokewidth 2 -draw "rectangle 8,4 30,44" \
  -fill "$gold" -stroke none -draw "circle 25,25 25,27" \
  -fill none -stroke "$red" -strokewidth 4 -draw "line 30,24 44,24" -fill "$red" -stroke none -draw "polygon 46,24 38,17 38,31"
canvas 48 "$tmp/help.png" -fill "$frameblue" -stroke "$navy" -strokewidth 2 -draw "circle 24,24 24,3" \
  -fill "$paper" -stroke none -font "$font" -pointsize 30 -gravity center -annotate +0+1 "?"
"$im" "$tmp/help.png" -resize 32x32 "$out/step_help.ico"
canvas 16 "$tmp/arrow.png" -fill "$paper" -stroke "$ink" -strokewidth 1 -draw "polygon 5,1 11,1 11,7 14,7 8,14 2,7 5,7"
"$im" "$tmp/arrow.png" "$out/step_arrow.ico"
for s in connect setting measure file exit; do
  icon "step_$s" "$tmp/$s.png"
  disabled "$tmp/$s.png" "$tmp/${s}_off.png"
  icon "step_${s}_off" "$tmp/${s}_off.png"
done

# ---- Measurement toolbar: 21 pictures of 32 x 32 on magenta ------------------------------------
glyph() {
  local file=$1; shift
  canvas 32 "$tmp/g_$file.png" "$@"
}
small_screen="-fill $screen -stroke $ink -strokewidth 1 -draw \"roundrectangle 2,4 29,27 3,3\""
sigma() {  # sigma sign of the integration buttons, then the given badge
  local file=$1; shift
  glyph "$file" -fill "$navy" -stroke none -font "$font" -pointsize 27 -gravity northwest -annotate +1-5 "Σ" "$@"
}
glyph blank
glyph num -fill "$screen" -stroke "$ink" -strokewidth 1 -draw "roundrectangle 2,4 29,27 3,3" \
  -fill "$trace" -stroke none -font "$font" -pointsize 11 -gravity center -annotate +0+0 "123"
glyph list -fill "$screen" -stroke "$ink" -strokewidth 1 -draw "roundrectangle 2,4 29,27 3,3" \
  -stroke "$trace" -strokewidth 2 -draw "line 6,9 25,9 line 6,14 21,14 line 6,19 25,19 line 6,24 18,24"
glyph matrix -fill "$screen" -stroke "$ink" -strokewidth 1 -draw "roundrectangle 2,4 29,27 3,3" \
  -stroke "$trace" -strokewidth 1 -draw "line 11,6 11,26 line 20,6 20,26 line 4,12 28,12 line 4,19 28,19"
glyph wave -fill "$screen" -stroke "$ink" -strokewidth 1 -draw "roundrectangle 2,4 29,27 3,3" \
  -fill none -stroke "$gold" -strokewidth 2 -draw "path 'M 4,16 C 8,3 12,3 16,16 S 24,29 28,16'"
glyph trend -fill "$screen" -stroke "$ink" -strokewidth 1 -draw "roundrectangle 2,4 29,27 3,3" \
  -fill none -stroke "$gold" -strokewidth 2 -draw "polyline 5,23 10,19 14,21 18,13 22,16 27,8"
glyph bar -fill "$screen" -stroke "$ink" -strokewidth 1 -draw "roundrectangle 2,4 29,27 3,3" \
  -fill "$trace" -stroke none -draw "rectangle 6,9 9,25 rectangle 12,14 15,25 rectangle 18,19 21,25 rectangle 24,22 27,25"
glyph cascade -fill "$paper" -stroke "$ink" -strokewidth 1 \
  -draw "rectangle 2,2 19,17" -fill "$frameblue" -draw "rectangle 2,2 19,5" \
  -fill "$paper" -draw "rectangle 7,8 24,23" -fill "$frameblue" -draw "rectangle 7,8 24,11" \
  -fill "$paper" -draw "rectangle 12,14 29,29" -fill "$frameblue" -draw "rectangle 12,14 29,17"
glyph tile -fill "$paper" -stroke "$ink" -strokewidth 1 \
  -draw "rectangle 2,3 15,15 rectangle 16,3 29,15 rectangle 2,16 15,28 rectangle 16,16 29,28" \
  -fill "$frameblue" -draw "rectangle 2,3 15,6 rectangle 16,3 29,6 rectangle 2,16 15,19 rectangle 16,16 29,19"
glyph start -fill "$green" -stroke '#12662a' -strokewidth 1 -draw "circle 16,16 16,2" \
  -fill "$paper" -stroke none -draw "polygon 12,9 24,16 12,23"
glyph stop -fill "$red" -stroke '#7a1010' -strokewidth 1 -draw "circle 16,16 16,2" \
  -fill "$paper" -stroke none -draw "rectangle 10,10 21,21"
glyph update -fill "$frameblue" -stroke "$navy" -strokewidth 1 -draw "circle 16,16 16,2" \
  -fill "$paper" -stroke none -font "$font" -pointsize 17 -gravity center -annotate +0+0 "1"
sigma istart -fill "$green" -stroke none -draw "polygon 19,16 30,23 19,30"
sigma istop -fill "$red" -stroke none -draw "rectangle 19,18 29,28"
sigma ireset -fill "$frameblue" -stroke none -draw "circle 24,23 24,16" \
  -fill "$paper" -font "$font" -pointsize 11 -gravity northwest -annotate +20+16 "0"
sigma isetup -fill "$paper" -stroke "$ink" -strokewidth 1 -draw "circle 24,23 24,16" \
  -stroke "$ink" -strokewidth 2 -draw "line 24,23 24,18 line 24,23 28,23"
glyph viewset -fill "$paper" -stroke "$ink" -strokewidth 1 -draw "rectangle 2,4 29,27" \
  -fill "$frameblue" -draw "rectangle 2,4 29,8" -stroke "$ink" -strokewidth 1 \
  -draw "line 6,14 25,14 line 6,21 25,21" -fill "$gold" -draw "rectangle 10,12 13,16 rectangle 18,19 21,23"
glyph snapshot -fill '#505050' -stroke "$ink" -strokewidth 1 -draw "roundrectangle 2,9 29,27 3,3 rectangle 10,5 20,9" \
  -fill '#a8c8ff' -stroke "$paper" -strokewidth 2 -draw "circle 16,18 16,12" -fill "$gold" -stroke none \
  -draw "rectangle 23,11 26,13"
glyph toolbar -fill '#e4e4e4' -stroke "$ink" -strokewidth 1 -draw "rectangle 2,6 29,25" \
  -fill "$ink" -stroke none -font "$font" -pointsize 12 -gravity center -annotate +0+0 "Abc"

order=(blank num list matrix wave trend bar cascade tile blank start stop update blank istart istop ireset isetup viewset snapshot toolbar)
[ ${#order[@]} -eq 21 ]
strip=()
grey=()
for g in "${order[@]}"; do
  # Hard outer edges: the magenta around a picture is its transparent colour.
  "$im" "$tmp/g_$g.png" -channel A -threshold 50% +channel -background '#ff00ff' -flatten "$tmp/e_$g.png"
  "$im" "$tmp/g_$g.png" -channel A -threshold 50% +channel -colorspace Gray -level 0%,60% +level 50%,90% \
    -colorspace sRGB -background '#ff00ff' -flatten "$tmp/d_$g.png"
  strip+=("$tmp/e_$g.png")
  grey+=("$tmp/d_$g.png")
done
"$im" "${strip[@]}" +append -type TrueColor "BMP3:$out/toolbar_measure.bmp"
"$im" "${grey[@]}" +append -type TrueColor "BMP3:$out/toolbar_measure_off.bmp"

# ---- The framework's standard toolbar (never shown): New, Open, About on button grey ------------
std() {
  "$im" -size 16x15 xc:'#c0c0c0' "$@" "$tmp/s_$(( ${#stdparts[@]} )).png"
  stdparts+=("$tmp/s_${#stdparts[@]}.png")
}
stdparts=()
std -fill "$paper" -stroke "$ink" -draw "polygon 3,1 10,1 13,4 13,13 3,13"
std -fill '#f2c14e' -stroke '#8a6414' -draw "polygon 1,3 6,3 8,5 14,5 14,13 1,13"
std -fill "$frameblue" -stroke "$navy" -draw "circle 7,7 7,1" -fill "$paper" -stroke none -draw "rectangle 6,6 8,11 rectangle 6,3 8,4"
"$im" "${stdparts[@]}" +append -type TrueColor "BMP3:$out/toolbar_standard.bmp"

echo "drawn into $out"
