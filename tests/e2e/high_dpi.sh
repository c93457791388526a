#!/usr/bin/env bash
# On a high-DPI screen (QT_SCALE_FACTOR 2 and 1.5 on a real X server of 3840x2160): the
# picture is drawn at the screen's device pixels, its rectangles where the 1x picture has
# them and its labels sharp, not enlarged; the pictures a session saves are the README's,
# 601x453, unchanged.
# Usage: high_dpi.sh PROGRAM DOCS
. "$(dirname "$0")/lib.sh"

program=$1
images="$2/images"
start_x 3840x2160
steps=$(awk -F '\t' '$1 == "drawn" { print $2 }' "$2/screenshots.txt")
[ -n "$steps" ] || fail "no session for drawn in $2/screenshots.txt"

for scale in 2 1.5; do
    QT_SCALE_FACTOR=$scale timeout 60 "$program" --session "$steps" \
        --save-image "$work/drawn-$scale.png" 2>"$app_errors" >"$work/stdout" ||
        fail "the session at scale $scale failed"
    differ=$(compare -metric AE "$images/drawn-area.png" "$work/drawn-$scale.png" null: 2>&1) ||
        fail "the picture saved at scale $scale differs from the README's in $differ pixels"
done

# The window on the screen at twice the size, drawn by a person's click on Draw House.
QT_SCALE_FACTOR=2 "$program" >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH"x"$HEIGHT" = 1384x906 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 1384x906"
click_at "$main" 1290 40
expect_pixel "$main" 60 60 "srgb(255,0,0)" "the wall"
shoot "$main" "$work/window.png"
crop "$work/window.png" 1200x906+0+0 "$work/area.png"
convert "$images/drawn-area.png" -sample 200% -crop 1200x906+0+0 +repage "$work/enlarged.png"
# The rectangles are the 1x picture's, pixel for pixel doubled; only the labels differ.
differ=$(compare -metric AE "$work/enlarged.png" "$work/area.png" null: 2>&1) || true
[ "$differ" -gt 0 ] || fail "the picture is the 1x one enlarged, labels and all"
[ "$differ" -lt 20000 ] || fail "the picture differs from the 1x one enlarged in $differ pixels"
echo "PASS: sharp at twice the size ($differ label pixels drawn anew), saved pictures unchanged"
