#!/usr/bin/env bash
# --step on a real X server: the Walk window beside the main window and on the screen, Draw
# House stepped by Return with the mark on the picture, presses ignored while the walk waits,
# Finish walk by its mnemonic, the keyboard back on Draw House after it, then the Walk window
# closed while a walk waits, which runs on,
# and in a second run the main window closed while a walk waits.
# Usage: step_session.sh PROGRAM CLOSE_WINDOW
. "$(dirname "$0")/lib.sh"

# Asks a window to close as its title bar's button does.
ask_to_close()
{
    "$close_window" "$1" || fail "could not ask window $1 to close"
}

program=$1
close_window=$2
name=$(basename "$program")
red="srgb(255,0,0)" white="srgb(255,255,255)" black="srgb(0,0,0)" blue="srgb(0,90,255)"

start_x
"$program" --step >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
walk=$(wait_window "Walk")
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/main_/')"
eval "$(xdotool getwindowgeometry --shell "$walk" | sed 's/^/walk_/')"
# To the right of the main window, or to its left where the screen has no room on the right
read -r screen_width _ < <(xdotool getdisplaygeometry)
[ "$walk_X" -ge $((main_X + main_WIDTH)) ] || [ $((walk_X + walk_WIDTH)) -le "$main_X" ] ||
    fail "the Walk window at x $walk_X covers the main window, $main_X to $((main_X + main_WIDTH))"
[ "$walk_X" -ge 0 ] && [ $((walk_X + walk_WIDTH)) -le "$screen_width" ] ||
    fail "the Walk window, $walk_X to $((walk_X + walk_WIDTH)), runs off the screen"

# Draw House stops before the house's visit, the house marked and the Walk window given the keys
click_at "$main" 645 20
wait_focus "$walk" "the Walk window"
expect_pixel "$main" 23 100 "$blue" "the house's mark"
# Step, by Return: the walls, and window 0 marked but not drawn
xdotool key Return
expect_pixel "$main" 30 30 "$red" "the wall"
expect_pixel "$main" 123 130 "$blue" "window 0's mark"
expect_in "$work/now.png" 130 110 "$red" "window 0's frame, not drawn yet"

# The main window's buttons take no press while the walk waits: not Draw House, not Close
click_at "$main" 645 20
click_at "$main" 645 428
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "Close went through while the walk waited"
shoot "$main" "$work/waiting.png"
expect_in "$work/waiting.png" 130 110 "$red" "window 0's frame after the ignored presses"

# Finish walk by its mnemonic: the whole house, the mark gone
xdotool windowfocus --sync "$walk" key alt+w
expect_pixel "$main" 130 110 "$white" "the frame of window 0"
expect_pixel "$main" 240 265 "$black" "the frame of door 0"
expect_pixel "$main" 123 130 "$red" "the wall where window 0's mark was"

# The keyboard is back on Draw House in the main window, as after a press not stepped: Return
# draws again. Then the Walk window closed once the walk waits, its house marked: the
# stepping stops, the walk runs to its end and the program goes on
wait_focus "$main" "the main window, after the stepped walk,"
xdotool key Return
expect_pixel "$main" 23 100 "$blue" "the house's mark, Return having pressed Draw House again"
echo "closing the Walk window while the walk waits"
ask_to_close "$walk"
expect_pixel "$main" 23 100 "$white" "outside the wall, where the house's mark was"
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "$name ended when the Walk window closed"
# A press now runs through at once: Draw House
click_at "$main" 645 20
sleep 0.5
expect_pixel "$main" 23 100 "$white" "outside the wall, with no mark: no walk waits"
ask_to_close "$main"
wait_exit
[ "$exit_code" -eq 0 ] || fail "$name ended with $exit_code after the Walk window closed"

# Once more, closing the main window while the walk waits
"$program" --step >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
walk=$(wait_window "Walk")
click_at "$main" 645 20
expect_pixel "$main" 23 100 "$blue" "the house's mark"
echo "closing the main window while the walk waits"
ask_to_close "$main"
wait_exit
[ "$exit_code" -eq 0 ] || fail "$name ended with $exit_code after the main window closed"
[ ! -s "$app_errors" ] || fail "$name said something on standard error"

# And ended by SIGTERM while the walk waits: as a close, the walk abandoned and the diagram
# written whole, with 128 + 15
"$program" --step --trace=mermaid >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
walk=$(wait_window "Walk")
click_at "$main" 645 20
expect_pixel "$main" 23 100 "$blue" "the house's mark"
echo "sending SIGTERM while the walk waits"
kill -TERM "$app_pid"
wait_exit
[ "$exit_code" -eq 143 ] || fail "$name ended with $exit_code after SIGTERM, not 143"
head -n 1 "$app_errors" | grep -qx sequenceDiagram || fail "no diagram after SIGTERM"
grep -q "the walk is abandoned" "$app_errors" || fail "the diagram does not tell the walk abandoned"
grep -q "Note over TfrmMain: press Draw House" "$app_errors" || fail "the diagram lost the press"
echo "PASS: $name stepped a drawing, ignored presses while waiting, stopped stepping, and closed or was ended by a signal while waiting"
