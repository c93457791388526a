#!/usr/bin/env bash
# On a high-DPI screen (QT_SCALE_FACTOR from 1 to 3 on a real X server of 3840x2160): the
# picture is drawn at the screen's device pixels, its rectangles where the 1x picture has
# them and its labels sharp, not enlarged, each label's ink inside its cell; the picture
# fills its area to the last device pixel; a caption's space is as wide as the scale makes
# it; the pictures a session saves are the README's, 601x453, unchanged.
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

# A picture's coordinate on the screen's device pixels, rounded to the nearest.
at() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

# The bounds of the pixels of one colour in a picture, as left top right bottom, or nothing.
bounds_of() {
    convert "$1" -fill white +opaque "$2" -fill black -opaque "$2" -format '%@' info: 2>/dev/null |
        awk -F '[x+]' '$1 > 0 { print $3, $4, $3 + $1 - 1, $4 + $2 - 1 }'
}

# The widest run of background between two runs of ink, across a caption.
widest_gap() {
    convert "$1" -colorspace Gray -threshold 50% -scale "$(identify -format %w "$1")x1!" \
        -threshold 99% txt:- |
        awk -F '[,:]' 'NR > 1 {
            ink = $0 ~ /#000000/
            if (ink) { if (seen && gap > widest) widest = gap; seen = 1; gap = 0 } else gap++
        } END { print widest + 0 }'
}

# The window at each scale, drawn and double glazed by a person's clicks: on the white doors
# a letter past its cell would show. One scale is the screen's own rather than the program's.
for scale in 1 1.25 1.5 1.75 2 2.5 3; do
    factor=QT_SCALE_FACTOR
    [ "$scale" != 1.75 ] || factor=QT_SCREEN_SCALE_FACTORS
    env "$factor=$scale" "$program" >"$work/stdout" 2>"$app_errors" &
    app_pid=$!
    main=$(wait_window "Demo of the visitor pattern")
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "$WIDTH"x"$HEIGHT" = "$(at 692)x$(at 453)" ] ||
        fail "at scale $scale the window is ${WIDTH}x${HEIGHT}, not $(at 692)x$(at 453)"
    shoot "$main" "$work/fresh.png"
    crop "$work/fresh.png" "$(($(at 680) - $(at 611)))x$(($(at 29) - $(at 12)))+$(at 611)+$(at 12)" \
        "$work/caption.png"
    gap=$(widest_gap "$work/caption.png")
    if [ "$scale" = 1 ]; then
        gap_at_1=$gap
    else
        most=$(awk -v g="$gap_at_1" -v s="$scale" 'BEGIN { printf "%d", g * s + 1.5 }')
        [ "$gap" -le "$most" ] ||
            fail "at scale $scale the space in Draw House is $gap device pixels, not at most $most"
    fi

    click_at "$main" "$(at 645)" "$(at 20)"
    expect_pixel "$main" "$(at 60)" "$(at 60)" "srgb(255,0,0)" "the wall at scale $scale"
    click_at "$main" "$(at 645)" "$(at 84)"
    question=$(wait_window "Confirm")
    xdotool windowfocus "$question"
    wait_focus "$question" "the question"
    xdotool key Return
    wait_gone "$question" "the question"
    expect_pixel "$main" "$(at 240)" "$(at 400)" "srgb(255,255,255)" "the glazed door at scale $scale"
    shoot "$main" "$work/glazed.png"

    # The picture reaches its area's last column and row, and its walls' edges are where the
    # 1x picture has them, two device pixels wide at 1.5 as at 2, three at 3.
    expect_in "$work/glazed.png" "$(($(at 601) - 1))" "$(at 300)" "srgb(255,255,255)" \
        "the picture's last column at scale $scale"
    expect_in "$work/glazed.png" "$(at 300)" "$(($(at 453) - 1))" "srgb(255,255,255)" \
        "the picture's last row at scale $scale"
    line=$(awk -v s="$scale" 'BEGIN { v = int(s + 0.5); print v < 1 ? 1 : v }')
    row=$(at 60)
    expect_in "$work/glazed.png" "$(($(at 25) - 1))" "$row" "srgb(255,255,255)" "left of the walls"
    expect_in "$work/glazed.png" "$(($(at 25) + line - 1))" "$row" "srgb(0,0,0)" "the walls' left edge"
    expect_in "$work/glazed.png" "$(($(at 25) + line))" "$row" "srgb(255,0,0)" "inside the walls"
    expect_in "$work/glazed.png" "$(($(at 525) - line - 1))" "$row" "srgb(255,0,0)" "inside the walls"
    expect_in "$work/glazed.png" "$(($(at 525) - line))" "$row" "srgb(0,0,0)" "the walls' right edge"
    expect_in "$work/glazed.png" "$(at 525)" "$row" "srgb(255,255,255)" "right of the walls"

    # Each door's labels, "A Door" above its glass and "Plastic" below, in bands of the door
    # off its outlines: the ink's bounds inside the aqua cell's.
    for door in 235 440; do
        for band in 262:279 333:352; do
            top=$(at "${band%:*}") end=$(at "${band#*:}")
            left=$(at $((door + 2))) width=$(($(at $((door + 78))) - $(at $((door + 2)))))
            crop "$work/glazed.png" "${width}x$((end - top))+$left+$top" "$work/band.png"
            ink=$(bounds_of "$work/band.png" black) cell=$(bounds_of "$work/band.png" cyan)
            where="the label of the door at $door, rows ${band/:/ to }, at scale $scale"
            [ -n "$ink" ] && [ -n "$cell" ] || fail "$where: no label drawn"
            read -r il it ir ib <<<"$ink"
            read -r cl ct cr cb <<<"$cell"
            [ "$il" -ge "$cl" ] && [ "$it" -ge "$ct" ] && [ "$ir" -le "$cr" ] && [ "$ib" -le "$cb" ] ||
                fail "$where: ink at $ink (left top right bottom) is not inside its cell at $cell"
        done
    done
    stop "$app_pid"
    app_pid=""
done

# At twice the size the rectangles are the 1x picture's, pixel for pixel doubled; only the
# labels differ.
scale=2
QT_SCALE_FACTOR=2 "$program" >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
click_at "$main" 1290 40
expect_pixel "$main" 60 60 "srgb(255,0,0)" "the wall"
shoot "$main" "$work/window.png"
crop "$work/window.png" 1200x906+0+0 "$work/area.png"
convert "$images/drawn-area.png" -sample 200% -crop 1200x906+0+0 +repage "$work/enlarged.png"
differ=$(compare -metric AE "$work/enlarged.png" "$work/area.png" null: 2>&1) || true
[ "$differ" -gt 0 ] || fail "the picture is the 1x one enlarged, labels and all"
[ "$differ" -lt 20000 ] || fail "the picture differs from the 1x one enlarged in $differ pixels"
echo "PASS: sharp from 1 to 3 times the size, labels inside their cells, saved pictures unchanged"
