#!/usr/bin/env bash
# Return held down on Sell Double Glazing, long enough for the X server to repeat it: the
# question opens once the key is let go and waits for its answer, which the key's repeats
# never give. Usage: held_key.sh PROGRAM
. "$(dirname "$0")/lib.sh"

program=$1
start_x
"$program" --trace >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
wait_focus "$main" "the window"
# From Close, where the focus starts, to Sell Double Glazing.
xdotool key Tab Tab Tab
xdotool keydown Return
sleep 1.5 # the server repeats a held key after 660 ms, 25 times a second
if grep -q 'answer:' "$app_errors"; then
    xdotool keyup Return
    fail "a held Return answered the question"
fi
xdotool keyup Return
question=$(wait_window "Confirm")
wait_focus "$question" "the question"
sleep 0.5
! grep -q 'answer:' "$app_errors" || fail "the question was answered with no key pressed"
xdotool key Escape
wait_gone "$question" "the question"
grep -q '^  answer: No$' "$app_errors" || fail "Escape did not answer No"
[ "$(grep -c '^press "Sell Double Glazing"' "$app_errors")" -eq 1 ] ||
    fail "the held Return pressed Sell Double Glazing more than once"
echo "PASS: a held Return presses once, when let go, and answers nothing"
