#!/usr/bin/env bash
# Draws the pictures of the step dialog bars into this folder with ImageMagick: the title banners,
# the instrument icons (two styles, small and large, enabled and greyed), the pictures of the
# Measure bar's six settings and the unit signs of its range readouts. The drawn files are kept in
# the repository; run this again only to change a picture.
#   resources/bars/draw.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
im=/usr/bin/convert
font=DejaVu-Sans-Bold
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
navy='#0b2a70'; blue='#1f4fbf'; ink='#303030'; paper='#ffffff'; lit='#ff3a1e'

# ---- Title banners: a band fading from navy to blue, the icon and label drawn over it ---------
for name in connect setting measure file exit; do
  "$im" -size 40x180 gradient:"$navy"-"$blue" -rotate -90 -type TrueColor "BMP3:$here/title_$name.bmp"
done

# ---- Instrument icons: a meter with its slot number; the second style (multi-element models) is a
# wider, darker case with two input terminals. Small 24, large 32 pixels; greyed when unusable.
meter() {  # meter FILE NUMBER STYLE
  local file=$1 n=$2 style=$3
  if [ "$style" = 1 ]; then
    "$im" -size 48x48 xc:none -fill '#d8dde8' -stroke "$ink" -strokewidth 3 -draw "roundrectangle 4,6 43,42 5,5" \
      -fill '#10301c' -stroke none -draw "rectangle 10,12 37,26" \
      -fill '#5cff7a' -font "$font" -pointsize 14 -gravity north -annotate +0+11 "$n" \
      -fill "$blue" -draw "circle 15,35 15,31 circle 33,35 33,31" "$file"
  else
    "$im" -size 48x48 xc:none -fill '#3c4a66' -stroke "$ink" -strokewidth 3 -draw "roundrectangle 2,8 45,42 5,5" \
      -fill '#10301c' -stroke none -draw "rectangle 8,13 39,27" \
      -fill '#ffd23f' -font "$font" -pointsize 14 -gravity north -annotate +0+12 "$n" \
      -fill '#d12a2a' -draw "circle 12,35 12,32 circle 20,35 20,32" -fill '#1e9e3a' -draw "circle 28,35 28,32 circle 36,35 36,32" "$file"
  fi
}
grey() { "$im" "$1" -colorspace Gray -level 0%,60% +level 45%,95% -channel A -evaluate multiply 0.7 +channel "$2"; }
for style in 1 2; do
  for n in 1 2 3 4; do
    meter "$tmp/m.png" "$n" "$style"
    grey "$tmp/m.png" "$tmp/g.png"
    "$im" "$tmp/m.png" -resize 24x24 "$here/eq${style}_${n}_small.ico"
    "$im" "$tmp/g.png" -resize 24x24 "$here/eq${style}_${n}_small_off.ico"
    "$im" "$tmp/m.png" -resize 32x32 "$here/eq${style}_${n}_large.ico"
    "$im" "$tmp/g.png" -resize 32x32 "$here/eq${style}_${n}_large_off.ico"
  done
done

# ---- Settings of the Measure bar: a small plate with the setting's name, lit when it is on ------
plate() {  # plate FILE TEXT ON
  local file=$1 text=$2 on=$3 back='#c8ccd4' fore='#6a6e78'
  [ "$on" = 1 ] && back='#1f4fbf' && fore="$paper"
  "$im" -size 54x16 xc:'#eac09a' -fill "$back" -stroke "$ink" -strokewidth 1 -draw "roundrectangle 0,0 53,15 3,3" \
    -fill "$fore" -stroke none -font "$font" -pointsize 9 -gravity center -annotate +0+0 "$text" \
    -type TrueColor "BMP3:$here/$file"
}
plate mode_rms.bmp "RMS" 1
plate mode_mean.bmp "MEAN" 1
plate mode_dc.bmp "DC" 1
plate line_off.bmp "LINE" 0
plate line_on.bmp "LINE" 1
plate freq_off.bmp "FREQ" 0
plate freq_on.bmp "FREQ" 1
plate scale_off.bmp "SCALE" 0
plate scale_on.bmp "SCALE" 1
plate avg_off.bmp "AVG" 0
plate avg_on.bmp "AVG" 1
plate hold_off.bmp "HOLD" 0
plate hold_on.bmp "HOLD" 1

# ---- Unit signs of the range readouts: lit letters on black (black is transparent) -------------
unit() {  # unit FILE TEXT
  "$im" -size 28x28 xc:black -fill "$lit" -font "$font" -pointsize 15 -gravity center -annotate +0+0 "$2" \
    -trim +repage -bordercolor black -border 2 -type TrueColor "BMP3:$here/$1"
}
unit unit_v.bmp "V"
unit unit_a.bmp "A"
unit unit_ka.bmp "kA"
unit unit_ma.bmp "mA"
unit unit_kv.bmp "kV"
unit unit_mv.bmp "mV"
echo "drawn into $here"
