#!/usr/bin/env bash
# Draws the pictures of the display windows and dialogs into this folder with ImageMagick: the
# LED glyphs of the digital readout (a lit segment on black; black is the transparent colour, so
# only the segments cover the readout's background). The drawn files are kept in the repository;
# run this again only to change a picture.
#   resources/display/draw.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
im=/usr/bin/convert
lit='#ff3a1e'    # a lit segment; unlit ones stay black, so the readout's background shows there

# Seven segments on a 16 x 28 glyph, each a bevelled bar 3 pixels thick with a gap at its ends.
h() { echo "polygon 4,$(($1-1)) 11,$(($1-1)) 12,$1 11,$(($1+1)) 4,$(($1+1)) 3,$1"; }
v() { echo "polygon $1,$(($2-1)) $(($1+1)),$2 $(($1+1)),$3 $1,$(($3+1)) $(($1-1)),$3 $(($1-1)),$2"; }
declare -A seg=([a]="$(h 3)" [g]="$(h 13)" [d]="$(h 23)" [f]="$(v 2 6 10)" [b]="$(v 13 6 10)" [e]="$(v 2 16 20)"
  [c]="$(v 13 16 20)")

# glyph FILE LIT-SEGMENTS: the segments named lit.
glyph() {
  local file=$1 on=$2 draw=()
  for s in a b c d e f g; do
    [[ $on == *$s* ]] && draw+=(-fill "$lit" -draw "${seg[$s]}")
  done
  "$im" -size 16x28 xc:black +antialias -stroke none "${draw[@]}" -type TrueColor "BMP3:$here/$file"
}

glyph digit0.bmp abcdef
glyph digit1.bmp bc
glyph digit2.bmp abdeg
glyph digit3.bmp abcdg
glyph digit4.bmp bcfg
glyph digit5.bmp acdfg
glyph digit6.bmp acdefg
glyph digit7.bmp abc
glyph digit8.bmp abcdefg
glyph digit9.bmp abcdfg
glyph letterA.bmp abcefg
# The decimal point stands on the base line of a narrow glyph.
"$im" -size 6x28 xc:black +antialias -stroke none -fill "$lit" -draw "rectangle 1,22 3,24" -type TrueColor \
  "BMP3:$here/point.bmp"
