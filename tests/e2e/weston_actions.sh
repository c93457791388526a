#!/usr/bin/env bash
# Weston's own window actions, sent as real input to weston running as a window of a private
# X server: Super+Shift+M (maximize) and Super+Shift+F (full screen) on the main window, the
# question box, the colour dialog and the error box, a double click on the main window's title
# bar and a click on its maximize button. The program runs on, and each window, looked at on
# weston's screen, is as it was before, in size and place.
# Usage: weston_actions.sh PROGRAM
. "$(dirname "$0")/lib.sh"

[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

program=$1
name=$(basename "$program")

start_x
start_weston x11
screen=$(weston_window)
xdotool windowfocus --sync "$screen"

# The program speaks Wayland alone; the protocol log tells where the pointer meets its window.
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_display" WAYLAND_DEBUG=1 \
    "$program" >"$work/stdout" 2>"$work/protocol" &
app_pid=$!

alive()
{
    kill -0 "$app_pid" 2>/dev/null && return 0
    grep -v '^\[' "$work/protocol" >"$app_errors"
    fail "$name ended after $1"
}

# Weston moves its pointer by how far the X pointer moves inside its window: pushed into the
# top left corner first, it then stands where it is sent.
pointer_to()
{
    xdotool mousemove --window "$screen" 1023 767 sleep 0.1 mousemove --window "$screen" 0 0 \
        sleep 0.1 mousemove --window "$screen" "$1" "$2"
}

for _ in $(seq 100); do
    grep -Eq 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$work/protocol" && break
    alive "starting"
    sleep 0.1
done
sleep 1
# The window is 698 pixels by 486 with its title bar on a 1024x768 screen: weston places it
# where it likes, always over the screen's middle.
pointer_to 512 384
enter=""
for _ in $(seq 50); do
    enter=$(grep -E 'wl_pointer@[0-9]+\.enter\(' "$work/protocol" | tail -n 1)
    [ -n "$enter" ] && break
    sleep 0.1
done
[ -n "$enter" ] || fail "the pointer never entered $name's window"
read -r at_x at_y < <(sed -E 's/.*, (-?[0-9]+)\.[0-9]+, (-?[0-9]+)\.[0-9]+\)$/\1 \2/' <<<"$enter")
main_surface=$(grep -oE 'wl_surface@[0-9]+' <<<"$enter")
left=$((512 - at_x)) top=$((384 - at_y))

# Below weston's panel, whose clock may turn, and where the pointer is parked while the
# screen is looked at, as a window may change its shape.
park_pointer()
{
    xdotool mousemove --window "$screen" 1000 8
}

# The windows' shapes, light on weston's dark desktop: their text filled in, as Qt's title bar
# may set its title a few pixels aside when it draws itself anew.
shoot_screen()
{
    shoot "$screen" "$work/whole.png"
    convert "$work/whole.png" -crop 1024x736+0+32 +repage -colorspace Gray -threshold 75% \
        -morphology Close Square:5 "$1"
}

# The action, then the windows on weston's screen as they were before, within five seconds.
expect_unchanged()
{
    local what=$1 differ=""
    shift
    park_pointer
    # What is on the screen once it has stopped changing, as a box may still be coming up:
    # the same three times running, since a program starved of the processor may draw nothing
    # for a moment between two frames (on two loaded processors the first picture of the main
    # window was once taken half drawn).
    local stable=0
    shoot_screen "$work/before.png"
    for _ in $(seq 75); do
        sleep 0.2
        shoot_screen "$work/again.png"
        if compare -metric AE "$work/before.png" "$work/again.png" null: 2>/dev/null; then
            stable=$((stable + 1))
            [ "$stable" -lt 3 ] || break
        else
            stable=0
            mv "$work/again.png" "$work/before.png"
        fi
    done
    "$@"
    park_pointer
    sleep 0.5
    for _ in $(seq 25); do
        alive "$what"
        shoot_screen "$work/after.png"
        differ=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1) && return 0
        sleep 0.2
    done
    fail "after $what the windows' shapes differ in $differ pixels"
}

# Each of weston's two bindings, pressed twice: on and, were it taken, off again.
weston_keys_on()
{
    local what=$1
    expect_unchanged "Super+Shift+M on $what" xdotool key super+shift+m
    expect_unchanged "Super+Shift+F on $what" xdotool key super+shift+f
}

weston_keys_on "the main window"
expect_unchanged "a double click on the title bar" \
    xdotool mousemove --window "$screen" $((left + 150)) $((top + 15)) \
    click --repeat 2 --delay 100 1
# Qt's title bar offers maximize on every window: its button, left of the close button.
expect_unchanged "a click on the title bar's maximize button" \
    xdotool mousemove --window "$screen" $((left + 658)) $((top + 14)) click 1

# Waits for the program to ask for a window of the title, and for its picture.
wait_title()
{
    for _ in $(seq 100); do
        grep -qF "set_title(\"$1\")" "$work/protocol" && { sleep 1; return 0; }
        alive "waiting for '$1'"
        sleep 0.1
    done
    fail "no window '$1' came up"
}

# Waits for the program to have closed that many windows, and for weston to have given the
# keyboard back to the main window.
wait_closed()
{
    for _ in $(seq 100); do
        if [ "$(grep -cE 'xdg_toplevel@[0-9]+\.destroy\(' "$work/protocol")" -ge "$1" ] &&
            grep -E 'wl_keyboard@[0-9]+\.(enter|leave)\(' "$work/protocol" | tail -n 1 |
            grep -q "enter(.*$main_surface,"; then
            sleep 0.5
            return 0
        fi
        alive "waiting for a window to close"
        sleep 0.1
    done
    fail "a box did not close, or the main window did not get the keyboard back"
}

# Presses with the pointer, answers with the keyboard: an arrow or a tab pressed under load
# may be held long enough for the program's own key repeat. Inside the window, past Qt's
# title bar and border: Sell Double Glazing, the question.
press_button()
{
    xdotool mousemove --window "$screen" $((left + 3 + $1)) $((top + 30 + $2)) click 1
}
press_button 648 84
wait_title Confirm
weston_keys_on "the question box"
xdotool key Return
wait_closed 1
# Paint House on the plastic house: the colour dialog, then the error box.
press_button 645 52
wait_title "Select Color"
weston_keys_on "the colour dialog"
xdotool key Return
wait_title "$name"
weston_keys_on "the error box"
xdotool key Return
wait_closed 3
# The title bar's close button, right of its maximize button, the pointer placed from the
# corner. A click the program never got (no button event in its log; seen once on a loaded
# machine) is sent again: the test is of what the program does with it.
clicks_got() { grep -cE 'wl_pointer@[0-9]+\.button\(' "$work/protocol"; }
click_close() { pointer_to $((left + 686)) $((top + 15)); xdotool click 1; }
clicks=$(clicks_got)
click_close
# Every window gone from weston's screen: the program has closed its last toplevel.
for tick in $(seq 300); do
    grep -qE "xdg_wm_base@[0-9]+\.destroy\(" "$work/protocol" && break
    kill -0 "$app_pid" 2>/dev/null || break
    if [ "$tick" = 50 ] && [ "$(clicks_got)" = "$clicks" ]; then
        echo "note: the click on the close button did not reach $name; clicking again" >&2
        click_close
    fi
    sleep 0.1
done
if ! grep -qE "xdg_wm_base@[0-9]+\.destroy\(" "$work/protocol" && kill -0 "$app_pid" 2>/dev/null; then
    echo "The pointer's last events:" >&2
    grep -E 'wl_pointer@[0-9]+\.(enter|leave|button)\(' "$work/protocol" | tail -n 6 >&2
    fail "the close button did not close $name"
fi
# Qt 6.4's Wayland client can hang in its own teardown under load, its display waiting for an
# event thread that waits in libwayland for a read that never comes (seen with gdb): that,
# after every window has gone, is told and not failed here, as no window action caused it.
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "note: $name closed its windows, and Qt's Wayland teardown did not end within 10 s" >&2
    kill -KILL "$app_pid"
    exit_code=0
else
    wait_exit
fi
[ "$exit_code" -eq 0 ] || fail "$name ended with $exit_code"
echo "PASS: $name kept every window as it was through weston's maximize and full screen"
