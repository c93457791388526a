#!/usr/bin/env bash
# On a screen of the given size under a window manager, each program's window and its Walk
# window lie wholly in the room the screen leaves windows, frames included; the main window
# stands where its program asks whenever it fits there, and is otherwise moved just enough to
# fit. A window larger than the room keeps its top left corner in it. With --panels, a dock
# along the top edge and one along the left edge take their strips of the screen, as a
# desktop's panels do, and no window may stand under them. The Walk window covers none of the
# main window's buttons, and where the screen has room below the main window, the main
# window raised hides not its Step.
# Usage: on_screen.sh WIDTHxHEIGHT [--panels PANELS_PROGRAM] PROGRAM...
. "$(dirname "$0")/lib.sh"

size=$1
shift
panels=""
if [ "${1:-}" = --panels ]; then
    panels=$2
    shift 2
fi
declare -A asked=([Gableton2]="196 169" [Gableton1]="192 156" [Gableton3]="912 169")
start_x "$size"
start_openbox

# The room, as the window manager tells it: left top width height.
room()
{
    xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',' | cut -d' ' -f1-4
}
# On a loaded machine openbox may take seconds to tell the room, and again to take in the
# panels' struts.
for _ in $(seq 300); do
    [ -n "$(room)" ] && break
    sleep 0.1
done
if [ -n "$panels" ]; then
    "$panels" 40 48 &
    service_pids+=($!)
    for _ in $(seq 300); do
        [ "$(room)" = "48 40 $((${size%x*} - 48)) $((${size#*x} - 40))" ] && break
        sleep 0.1
    done
fi
read -r room_left room_top room_width room_height <<<"$(room)"
[ -n "$room_height" ] || fail "openbox tells no room for windows"
[ -z "$panels" ] || [ "$room_left $room_top" = "48 40" ] ||
    fail "the panels left the room at $room_left,$room_top, not at 48,40"
room_right=$((room_left + room_width))
room_bottom=$((room_top + room_height))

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
    local x y w h
    read -r x y w h < <(place_of "$id")
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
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

# Wholly in the room along one axis, or at its start when larger than the room.
fits_along()
{
    local at=$1 length=$2 first=$3 end=$4
    if [ "$length" -le $((end - first)) ]; then
        [ "$at" -ge "$first" ] && [ $((at + length)) -le "$end" ]
    else
        [ "$at" -eq "$first" ]
    fi
}

on_screen()
{
    local what=$1 x y w h
    read -r x y w h <<<"$2"
    fits_along "$x" "$w" "$room_left" "$room_right" &&
        fits_along "$y" "$h" "$room_top" "$room_bottom" ||
        fail "$what is not in the room of the $size screen (${room_width}x${room_height} at $room_left,$room_top): ${w}x${h} at $x,$y"
}

# Where a window asks along one axis, or as near as the room allows.
nearest()
{
    local at=$1 length=$2 first=$3 end=$4
    [ $((at + length)) -le "$end" ] || at=$((end - length))
    [ "$at" -ge "$first" ] || at=$first
    echo "$at"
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
    want_x=$(nearest "$want_x" "$w" "$room_left" "$room_right")
    want_y=$(nearest "$want_y" "$h" "$room_top" "$room_bottom")
    [ "$x $y" = "$want_x $want_y" ] ||
        fail "$name's window is at $x,$y on $size, not at $want_x,$want_y"
    walk_frame=$(settled_frame_of "$walk")
    on_screen "$name's Walk window" "$walk_frame"
    # Clear of the main window's buttons, which stand from 600 to its right edge.
    read -r wx wy ww wh <<<"$walk_frame"
    read -r cx cy cw ch < <(place_of "$main")
    if [ "$wx" -lt $((cx + cw)) ] && [ $((cx + 600)) -lt $((wx + ww)) ] &&
        [ "$wy" -lt $((cy + 441)) ] && [ $((cy + 8)) -lt $((wy + wh)) ]; then
        fail "$name's Walk window, ${ww}x${wh} at $wx,$wy, covers the main window's buttons"
    fi
    # With the main window raised over it, Step is still in reach: a drawing stepped by a
    # click at the left end of the Walk window's row of buttons.
    if [ $((y + h + 60)) -gt "$room_bottom" ]; then
        stop "$app_pid"
        app_pid=""
        continue
    fi
    click_at "$main" 645 20
    wait_focus "$walk" "$name's Walk window"
    click_at "$main" 20 440
    sleep 0.5
    read -r _ _ _ walk_height < <(place_of "$walk")
    click_at "$walk" 40 $((walk_height - 20))
    # The wall, where the Walk window does not cover it.
    wall_x=30
    [ $((cx + wall_x)) -lt "$wx" ] || [ $((cx + wall_x)) -ge $((wx + ww)) ] || wall_x=520
    expect_pixel "$main" "$wall_x" 30 "srgb(255,0,0)" \
        "$name's wall, Step clicked with the main window raised"
    stop "$app_pid"
    app_pid=""
done
echo "PASS: every window in the room of the $size screen${panels:+ beside its panels}, each main window where it asks or just inside"
