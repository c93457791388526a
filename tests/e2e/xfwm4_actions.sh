#!/usr/bin/env bash
# Under xfwm4, sent as real input: its maximize and full screen keys (Alt+F10, Alt+F11) and
# a double click on the title bar leave the main window as it is, size and place, and the
# program running; the Walk window, which may grow, is offered maximize, is maximized by a
# double click on its title bar and given back its size and place by another.
# Usage: xfwm4_actions.sh PROGRAM
. "$(dirname "$0")/lib.sh"

program=$1
name=$(basename "$program")
start_x 1024x768
start_xfwm4

"$program" --step >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
walk=$(wait_window "Walk")

# The height of the window's title bar.
title_height()
{
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= [0-9]*, [0-9]*, \([0-9]*\),.*/\1/p'
}

# Waits up to five seconds for the window to stand as given; prints where it stands.
settles_at()
{
    local id=$1 want=$2 now=""
    for _ in $(seq 50); do
        now=$(place_of "$id")
        [ "$now" = "$want" ] && return 0
        sleep 0.1
    done
    echo "$now"
    return 1
}

allowed()
{
    local actions=""
    for _ in $(seq 50); do
        actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
        grep -q _NET_WM_ACTION_CLOSE <<<"$actions" && break
        sleep 0.1
    done
    echo "$actions"
}
actions=$(allowed "$main")
! grep -q MAXIMIZE <<<"$actions" || fail "xfwm4 offers maximize on the main window: $actions"
! grep -q RESIZE <<<"$actions" || fail "xfwm4 offers resizing the main window: $actions"
actions=$(allowed "$walk")
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    grep -q "_NET_WM_ACTION_$action" <<<"$actions" ||
        fail "xfwm4 does not offer $action on the Walk window: $actions"
done

double_click_title()
{
    local x y w _ top
    read -r x y w _ < <(place_of "$1")
    top=$(title_height "$1")
    xdotool windowraise "$1"
    sleep 0.3
    xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1
}

# The main window: the window manager's maximize and full screen, each asked twice.
before=$(place_of "$main")
for way in "key alt+F10" "key alt+F11" "title"; do
    for _ in 1 2; do
        if [ "$way" = title ]; then
            double_click_title "$main"
        else
            xdotool windowactivate --sync "$main" $way
        fi
        sleep 0.5
        kill -0 "$app_pid" 2>/dev/null || fail "$name ended after $way"
        now=$(settles_at "$main" "$before") ||
            fail "after $way the main window stands at $now, not $before"
    done
done
xprop -id "$main" _NET_WM_STATE | grep -Eq 'MAXIMIZED|FULLSCREEN' &&
    fail "the main window is left $(xprop -id "$main" _NET_WM_STATE)"

# The Walk window: maximized over the screen by a double click, then as it was by another.
walk_before=$(place_of "$walk")
double_click_title "$walk"
for _ in $(seq 50); do
    read -r _ _ w _ < <(place_of "$walk")
    [ "$w" -ge 1000 ] && break
    sleep 0.1
done
[ "$w" -ge 1000 ] || fail "a double click on its title bar did not maximize the Walk window"
xprop -id "$walk" _NET_WM_STATE | grep -q MAXIMIZED_VERT ||
    fail "the Walk window is not maximized: $(xprop -id "$walk" _NET_WM_STATE)"
double_click_title "$walk"
now=$(settles_at "$walk" "$walk_before") ||
    fail "the Walk window came back at $now, not $walk_before"
stop "$app_pid"
app_pid=""
echo "PASS: under xfwm4 the main window kept its size and place, and the Walk window maximized and came back"
