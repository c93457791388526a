#!/usr/bin/env bash
# The three programs started together on one screen: each window where its program puts it,
# all three wholly on a 1920x1080 screen, and Gableton3's covering neither of the others
# (theirs overlap, as they always have).
# Usage: side_by_side.sh GABLETON2 GABLETON1 GABLETON3
. "$(dirname "$0")/lib.sh"

start_x
declare -A want=([Gableton2]="196 169" [Gableton1]="192 156" [Gableton3]="912 169")
boxes=()
for program in "$@"; do
    name=$(basename "$program")
    "$program" >"$work/$name.stdout" 2>"$app_errors" &
    app_pid=$!
    service_pids+=("$app_pid")
    main=$(wait_window "Demo of the visitor pattern")
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "$X $Y" = "${want[$name]}" ] || fail "$name's window is at $X,$Y, not ${want[$name]// /,}"
    [ $((X + WIDTH)) -le 1920 ] && [ $((Y + HEIGHT)) -le 1080 ] ||
        fail "$name's window runs off the screen: ${WIDTH}x${HEIGHT} at $X,$Y"
    for box in "${boxes[@]}"; do
        read -r other x y w h <<<"$box"
        [ "$name" = Gableton3 ] || [ "$other" = Gableton3 ] || continue
        if [ "$X" -lt $((x + w)) ] && [ "$x" -lt $((X + WIDTH)) ] &&
            [ "$Y" -lt $((y + h)) ] && [ "$y" -lt $((Y + HEIGHT)) ]; then
            fail "$name's window covers $other's"
        fi
    done
    boxes+=("$name $X $Y $WIDTH $HEIGHT")
done
app_pid=""
echo "PASS: ${#boxes[@]} windows in their places, Gableton3's clear of the others"
