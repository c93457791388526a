#!/usr/bin/env bash
# Keys held down long enough for the X server to repeat them, on a loaded machine: each press
# key presses its button once, when let go, and a box answers no key held from before it
# opened. The load is a busy loop on each of the two processors the program and the X server
# may use, so that the server's repeats and the program's threads interleave as on a machine
# with work to do: the release of a repeat then often reaches the program before its press.
# Usage: held_key.sh PROGRAM
. "$(dirname "$0")/lib.sh"

program=$1
need_tools taskset python3
start_x
start_openbox
# Two processors, one busy loop on each, shared with the X server and the program.
read -r -a cpus <<<"$(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0))[:2])')"
cpu=$(IFS=,; echo "${cpus[*]}")
taskset -pc "$cpu" "$xvfb_pid" >/dev/null
for busy in "${cpus[@]}"; do
    taskset -c "$busy" sh -c 'while :; do :; done' &
    service_pids+=($!)
done
taskset -c "$cpu" "$program" --trace >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
wait_focus "$main" "the window"

presses()
{
    grep -c "^press \"$1\"" "$app_errors" || true
}

answers()
{
    grep -c "^  answer: $1\$" "$app_errors" || true
}

# Holds the key 1.5 s, past the server's 660 ms delay and then 25 repeats a second.
hold()
{
    xdotool keydown "$1"
    sleep 1.5
}

# From Close, where the focus starts, to Draw House.
xdotool key Tab
for key in Return space KP_Enter; do
    before=$(presses "Draw House")
    hold "$key"
    held=$(presses "Draw House")
    xdotool keyup "$key"
    sleep 0.5
    after=$(presses "Draw House")
    [ "$held" -eq "$before" ] || fail "$key held pressed Draw House $((held - before)) times before it was let go"
    [ "$after" -eq $((before + 1)) ] || fail "$key held and let go pressed Draw House $((after - before)) times, not once"
done

# On Sell Double Glazing the question opens once the key is let go, and waits for an answer
# that the key's repeats never give; after it, the key presses nothing again.
xdotool key Tab Tab
for key in Return space KP_Enter; do
    before=$(presses "Sell Double Glazing")
    noes=$(answers No)
    given=$(answers '.*')
    hold "$key"
    [ "$(presses "Sell Double Glazing")" -eq "$before" ] || {
        xdotool keyup "$key"
        fail "$key held pressed Sell Double Glazing before it was let go"
    }
    xdotool keyup "$key"
    question=$(wait_window "Confirm")
    wait_focus "$question" "the question"
    sleep 0.5
    [ "$(answers '.*')" -eq "$given" ] ||
        fail "$key answered the question it opened"
    xdotool key Escape
    wait_gone "$question" "the question"
    [ "$(answers No)" -eq $((noes + 1)) ] || fail "Escape did not answer No"
    wait_focus "$main" "the window, after the question"
    sleep 0.5
    [ "$(presses "Sell Double Glazing")" -eq $((before + 1)) ] ||
        fail "$key held pressed Sell Double Glazing $(($(presses "Sell Double Glazing") - before)) times, not once"
done

# A key held in the window as a click opens the question: its repeats reach the box, and Y
# there means Yes.
noes=$(answers No)
xdotool keydown y
sleep 0.2
click_at "$main" 645 84
question=$(wait_window "Confirm")
wait_focus "$question" "the question"
sleep 1.5
if [ "$(answers Yes)" -ne 0 ]; then
    xdotool keyup y
    fail "the repeats of a key held from before the question answered it"
fi
xdotool keyup y
sleep 0.3
xdotool key Escape
wait_gone "$question" "the question"
[ "$(answers Yes)" -eq 0 ] || fail "the key held from before the question answered it"
[ "$(answers No)" -eq $((noes + 1)) ] || fail "Escape did not answer No"
echo "PASS: Return, Space and keypad Enter held press once, when let go, under load; a key held before a box opened answers nothing"
