#!/usr/bin/env bash
# Takes the README's screenshot of the program under Xvfb and checks that it
# shows the whole client area, 833 x 572, with the report filled in.
#   check_screenshot.sh scripts/screenshot path/to/korvane output.png
set -euo pipefail
bash "$1" "$2" "$3"
size=$(identify -format '%wx%h' "$3")
[ "$size" = "833x572" ] || { echo "screenshot is $size, not 833x572" >&2; exit 1; }
# The report box (264,112 553x401) holds dark text after the run: its mean
# brightness is below that of the empty cream box.
mean=$(convert "$3" -crop 520x380+270+118 -colorspace gray -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m < 0.97) }' || { echo "report box looks empty (mean $mean)" >&2; exit 1; }
echo "screenshot $3: $size, report mean brightness $mean"
