#!/usr/bin/env bash
# On a screen of the given size under a window manager, each program's window and its Walk
# window lie wholly on the screen, frames included; the main window stands where its program
# asks whenever it fits there, and is otherwise moved just enough to fit; the Walk window
# covers none of the main window's buttons, and the main window raised hides not its Step.
# Usage: on_screen.sh WIDTHxHEIGHT PROGRAM...
. "$(dirname "$0")/lib.sh"

size=$1
shift
screen_width=${size%x*}
screen_height=${size#*x}
declare -A asked=([Gableton2]="196 169" [Gableton1]="192 156" [Gableton3]="912 169")
start_x "$size"
start_openbox

# The window's frame as left top width height, from its place and the frame's extents.
frame_of()
{
    local id=$1 extents=""
    for _ in $(seq 50); do
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    [ -n "$extents" ] || fail "openbox gave window $id no frame"
    local l r t b
    IFS=', ' read -r l r t b <<<"$extents"
    # xwininfo, as xdotool counts a reparenting window manager's frame twice in the place.
    local info x y w h
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The window's inside as left top width height.
client_of()
{
    local info
    info=$(xwininfo -id "$1")
    echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")" \
        "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
        "$(sed -n 's/.*Width: *//p' <<<"$info")" "$(sed -n 's/.*Height: *//p' <<<"$info")"
}

# Waits for the window manager and the program to settle the frame's place.
settled_frame_of()
{
    local id=$1 last="" now
    for _ in $(seq 30); do
        now=$(frame_of "$id")
        [ "$now" = "$last" ] && { echo "$now"; return 0; }
        last=$now
        sleep 0.2
    done
    echo "$now"
}

on_screen()
{
    local what=$1 x y w h
    read -r x y w h <<<"$2"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_width" ] &&
        [ $((y + h)) -le "$screen_height" ] ||
        fail "$what runs off the $size screen: ${w}x${h} at $x,$y"
}

for program in "$@"; do
    name=$(basename "$program")
    "$program" --step >"$work/stdout" 2>"$app_errors" &
    app_pid=$!
    main=$(wait_window "Demo of the visitor pattern")
    walk=$(wait_window "Walk")
    frame=$(settled_frame_of "$main")
    on_screen "$name's window" "$frame"
    read -r x y w h <<<"$frame"
    read -r want_x want_y <<<"${asked[$name]}"
    # Where it asks, or as near as the screen allows.
    [ $((want_x + w)) -le "$screen_width" ] || want_x=$((screen_width - w))
    [ $((want_y + h)) -le "$screen_height" ] || want_y=$((screen_height - h))
    [ "$x $y" = "$want_x $want_y" ] ||
        fail "$name's window is at $x,$y on $size, not at $want_x,$want_y"
    walk_frame=$(settled_frame_of "$walk")
    on_screen "$name's Walk window" "$walk_frame"
    # Clear of the main window's buttons, which stand from 600 to its right edge.
    read -r wx wy ww wh <<<"$walk_frame"
    read -r cx cy cw ch < <(client_of "$main")
    if [ "$wx" -lt $((cx + cw)) ] && [ $((cx + 600)) -lt $((wx + ww)) ] &&
        [ "$wy" -lt $((cy + 441)) ] && [ $((cy + 8)) -lt $((wy + wh)) ]; then
        fail "$name's Walk window, ${ww}x${wh} at $wx,$wy, covers the main window's buttons"
    fi
    # With the main window raised over it, Step is still in reach: a drawing stepped by a
    # click at the left end of the Walk window's row of buttons.
    click_at "$main" 645 20
    wait_focus "$walk" "$name's Walk window"
    click_at "$main" 20 440
    sleep 0.5
    read -r _ _ _ walk_height < <(client_of "$walk")
    click_at "$walk" 40 $((walk_height - 20))
    # The wall, where the Walk window does not cover it.
    wall_x=30
    [ $((cx + wall_x)) -lt "$wx" ] || [ $((cx + wall_x)) -ge $((wx + ww)) ] || wall_x=520
    expect_pixel "$main" "$wall_x" 30 "srgb(255,0,0)" \
        "$name's wall, Step clicked with the main window raised"
    stop "$app_pid"
    app_pid=""
done
echo "PASS: every window on the $size screen, each main window where it asks or just inside"
