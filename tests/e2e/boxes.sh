#!/usr/bin/env bash
# The question and the colour dialog on a real X server. With no window manager and the
# keyboard alone, the question belongs to the main window and opens over it; under openbox,
# each box opens in the same place each of three times it is shown.
# Usage: boxes.sh PROGRAM
. "$(dirname "$0")/lib.sh"

program=$1
need_tools xprop xwininfo

start_x
"$program" >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
# No window active: the focus given to the screen, the keys sent to the window itself,
# from Close, where its focus starts, to Sell Double Glazing.
wait_focus "$main" "the window"
xdotool windowfocus "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus)" != "$main" ] && break
    sleep 0.1
done
sleep 0.5 # for the program to take the window's loss of focus
xdotool key --window "$main" Tab Tab Tab Return
question=$(wait_window "Confirm")
owner=$(xprop -id "$question" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ "$((owner))" -eq "$main" ] ||
    fail "the question belongs to window $owner, not to the main window $main"
read -r mx my mw mh <<<"$(place_of "$main")"
read -r qx qy qw qh <<<"$(place_of "$question")"
[ "$qx" -ge "$mx" ] && [ "$qy" -ge "$my" ] && [ $((qx + qw)) -le $((mx + mw)) ] &&
    [ $((qy + qh)) -le $((my + mh)) ] ||
    fail "the question at $qx,$qy (${qw}x$qh) is not over the main window at $mx,$my"
# Answered at the keyboard, as the box goes before the key is let go: sent to its window
# alone, the key would be left held on the server.
xdotool windowfocus "$question"
wait_focus "$question" "the question"
xdotool key Escape
wait_gone "$question" "the question"
stop "$app_pid"
app_pid=""

start_openbox
"$program" >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
for box in question colours; do
    first=""
    for showing in 1 2 3; do
        if [ "$box" = question ]; then
            click_at "$main" 645 84
            id=$(wait_window "Confirm")
        else
            click_at "$main" 645 52
            id=$(wait_other_window "$main")
        fi
        wait_focus "$id" "the $box, showing $showing"
        sleep 0.3 # for openbox to have placed it
        place=$(place_of "$id")
        [ -n "$first" ] || first=$place
        [ "$place" = "$first" ] ||
            fail "the $box opens at $place the $showing. time, at $first the first"
        xdotool key Escape
        wait_gone "$id" "the $box"
    done
done
echo "PASS: the question over the main window it belongs to; each box three times in one place"
