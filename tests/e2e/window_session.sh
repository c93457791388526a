#!/usr/bin/env bash
# A person at the window on a real X server: draw by the keyboard, sell double glazing, a
# refused paint, close. Usage: window_session.sh PROGRAM
. "$(dirname "$0")/lib.sh"

program=$1
name=$(basename "$program")
# The drawing area but for its last column, which the Sell Double Glazing button covers.
drawing=600x453+0+0
red="srgb(255,0,0)" white="srgb(255,255,255)" black="srgb(0,0,0)" aqua="srgb(0,255,255)"

start_x
"$program" >"$work/stdout" 2>"$app_errors" &
app_pid=$!

main=$(wait_window "Demo of the visitor pattern")
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH"x"$HEIGHT" = 692x453 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 692x453"

shoot "$main" "$work/start.png"
[ "$(pixel "$work/start.png" 30 30)" != "$red" ] || fail "the house is drawn before Draw House"

# Draw House from the keyboard: Tab from Close, where the focus starts, then Return
wait_focus "$main" "the window"
xdotool key Tab Return
expect_pixel "$main" 30 30 "$red" "the wall"
shoot "$main" "$work/drawn.png"
expect_in "$work/drawn.png" 130 110 "$white" "the frame of window 0"
expect_in "$work/drawn.png" 140 120 "$aqua" "a pane of window 0"
expect_in "$work/drawn.png" 240 265 "$black" "the frame of door 0"
expect_in "$work/drawn.png" 260 290 "$aqua" "the glass of door 0"

# Sell Double Glazing, answered Yes with Return
click_at "$main" 645 84
question=$(wait_window "Confirm")
wait_focus "$question" "the question"
xdotool key Return
wait_gone "$question" "the question"
expect_pixel "$main" 240 265 "$white" "the frame of door 0"
expect_pixel "$main" 445 265 "$white" "the frame of door 1"
expect_pixel "$main" 30 30 "$red" "the wall"
shoot "$main" "$work/glazed.png"
crop "$work/glazed.png" "$drawing" "$work/glazed-drawing.png"

# Paint House: the colour confirmed with Return, the plastic refused in an error box
click_at "$main" 645 52
colours=$(wait_other_window "$main")
wait_focus "$colours" "the colour dialog"
xdotool key Return
wait_gone "$colours" "the colour dialog"
error=$(wait_window "$name")
wait_focus "$error" "the error box"
xdotool key Escape
wait_gone "$error" "the error box"
expect_part "$main" "$drawing" "$work/glazed-drawing.png" "the picture after the refused paint"

# Close
click_at "$main" 645 428
wait_exit
[ "$exit_code" -eq 0 ] || fail "$name ended with $exit_code"

# A long session whose steps open no box, so that no event loop runs between them: SIGTERM
# ends it at its next step all the same, the press under way told whole.
"$program" --trace --session "$(printf 'draw %.0s' $(seq 20000))" >"$work/stdout" \
    2>"$app_errors" &
app_pid=$!
for _ in $(seq 100); do
    [ "$(grep -c '^press' "$app_errors")" -ge 10 ] && break
    sleep 0.1
done
kill -TERM "$app_pid"
wait_exit
[ "$exit_code" -eq 143 ] || fail "$name ended with $exit_code after SIGTERM, not 143"
[ "$(grep -c '^press' "$app_errors")" -lt 20000 ] || fail "$name played every step after SIGTERM"
tail -n 1 "$app_errors" | grep -q 'the walk ends$' || fail "the press under way was cut short"
echo "PASS: $name drew, double glazed, refused a paint and closed, and a signal ended a long session"
