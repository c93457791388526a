#!/usr/bin/env bash
# The three programs with --step on one 1920x1080 screen, started in turn: Gableton3's Walk
# window, with no room right of its window, covers neither of the other programs' windows
# nor their Walk windows, and stays on the screen.
# Usage: walks_side_by_side.sh GABLETON2 GABLETON1 GABLETON3
. "$(dirname "$0")/lib.sh"

start_x
boxes=()
for program in "$@"; do
    name=$(basename "$program")
    "$program" --step >"$work/$name.stdout" 2>"$app_errors" &
    app_pid=$!
    service_pids+=("$app_pid")
    for title in "Demo of the visitor pattern" Walk; do
        id=$(wait_window "$title")
        eval "$(xdotool getwindowgeometry --shell "$id")"
        boxes+=("$name $title|$X $Y $WIDTH $HEIGHT")
    done
done
app_pid=""
read -r X Y WIDTH HEIGHT <<<"${boxes[-1]#*|}"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] && [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 1080 ] ||
    fail "Gableton3's Walk window runs off the screen: ${WIDTH}x${HEIGHT} at $X,$Y"
for box in "${boxes[@]}"; do
    owner=${box%%|*}
    [[ $owner == Gableton3* ]] && continue
    read -r x y w h <<<"${box#*|}"
    if [ "$X" -lt $((x + w)) ] && [ "$x" -lt $((X + WIDTH)) ] &&
        [ "$Y" -lt $((y + h)) ] && [ "$y" -lt $((Y + HEIGHT)) ]; then
        fail "Gableton3's Walk window at $X,$Y covers the window '$owner' at $x,$y"
    fi
done
echo "PASS: Gableton3's Walk window at $X,$Y covers no other program's window"
