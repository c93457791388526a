# shellcheck shell=bash
# Shared by the end-to-end tests: a private X server, waiting for windows, reading pixels.
# Source it, then call start_x. Whatever it started is stopped by its PID on exit. Results
# that are window ids come on standard output, so take them with `id=$(wait_window ...)`:
# under set -e a failure there ends the test too.

set -eu

work=$(mktemp -d "${TMPDIR:-/tmp}/gableton-e2e-XXXXXX")
xvfb_pid=""
app_pid=""
service_pids=() # other servers a test started: a compositor, buses
exit_code="" # set by wait_exit

# The program under test writes its standard error here, to be shown when a test fails.
app_errors="$work/app-stderr"

fail()
{
    echo "FAIL: $*" >&2
    if [ -s "$app_errors" ]; then
        echo "The program's standard error:" >&2
        cat "$app_errors" >&2
    fi
    exit 1
}

# Under load Xvfb has been seen to live on after a TERM, so whatever outlives one for five
# seconds is killed.
stop()
{
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

stop_all()
{
    [ -z "$app_pid" ] || stop "$app_pid"
    local pid
    for pid in "${service_pids[@]}"; do stop "$pid"; done
    [ -z "$xvfb_pid" ] || stop "$xvfb_pid"
    rm -rf "$work"
}
trap stop_all EXIT
trap "exit 1" INT TERM HUP

need_tools()
{
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            fail "$tool is missing; scripts/install-deps.sh installs it"
    done
}

# A private session bus, nothing of the desktop's own.
start_session_bus()
{
    need_tools dbus-daemon
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" \
        >"$work/dbus.log" 2>&1 &
    service_pids+=($!)
    for _ in $(seq 100); do grep -q . "$work/bus" && break; sleep 0.1; done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the session bus gave no address"
    export DBUS_SESSION_BUS_ADDRESS
}

# A private session bus and the accessibility bus on it, for a screen reader or its client:
# nothing of the desktop's own. The bus launcher is started here rather than by the bus, so
# it is stopped by its PID with the rest; it starts the accessibility bus and its registry.
start_accessibility_bus()
{
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || fail "$launcher is missing; scripts/install-deps.sh installs at-spi2-core"
    start_session_bus
    "$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
    service_pids+=($!)
}

# The X server picks a free display number itself, so tests running side by side cannot
# take the same one. Without -noreset it would start afresh whenever its last client, such
# as a probing xdotool, goes, and refuse a program that connects just then; `start_x
# resetting` starts it so, as xvfb-run does, and `start_x WxH` on a screen of that size.
start_x()
{
    local reset=-noreset size=1920x1080
    case "${1:-}" in
    resetting) reset="" ;;
    ?*) size=$1 ;;
    esac
    need_tools Xvfb xdotool import convert compare
    # Wide enough for Gableton3's window, which stands to the right of the other two.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp $reset 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        grep -q . "$work/display" 2>/dev/null && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    grep -q . "$work/display" || fail "Xvfb gave no display number"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
}

# A headless Wayland compositor on a socket of its own in the private runtime folder, which
# it shares with the X server if there is one. Sets wayland_display and XDG_RUNTIME_DIR.
# `start_weston x11` starts it instead as a 1024x768 window of the X server started before,
# which takes real key and pointer input there (xdotool): take its id with weston_window.
start_weston()
{
    need_tools weston
    [ -d "$work/runtime" ] || mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    wayland_display=wayland-gableton
    local backend=(--backend=headless-backend.so)
    [ "${1:-}" != x11 ] || backend=(--backend=x11-backend.so --width=1024 --height=768)
    weston "${backend[@]}" --socket="$wayland_display" --no-config \
        --idle-time=0 >"$work/weston.log" 2>&1 &
    service_pids+=($!)
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$wayland_display" ] && return 0
        kill -0 "${service_pids[-1]}" 2>/dev/null || fail "weston did not start: $(cat "$work/weston.log")"
        sleep 0.1
    done
    fail "weston opened no socket: $(cat "$work/weston.log")"
}

# The X window weston's x11 backend shows its output in, as its log names it; prints its id.
weston_window()
{
    local id
    for _ in $(seq 100); do
        id=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "weston showed no window on the X server: $(tail -n 5 "$work/weston.log")"
}

# The window's inside as left top width height, from xwininfo, as xdotool counts a reparenting
# window manager's frame twice in the place.
place_of()
{
    local info
    info=$(xwininfo -id "$1")
    echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")" \
        "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
        "$(sed -n 's/.*Width: *//p' <<<"$info")" "$(sed -n 's/.*Height: *//p' <<<"$info")"
}

# Waits up to ten seconds for a shown window of the program; prints its id.
wait_window()
{
    local title=$1 id
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended before '$title' appeared"
        id=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "^${title}\$" 2>/dev/null |
            head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window titled '$title' appeared"
}

# Waits for a shown window of the program other than the given one; prints its id.
wait_other_window()
{
    local known=$1 id
    for _ in $(seq 100); do
        id=$(xdotool search --all --onlyvisible --pid "$app_pid" --name . 2>/dev/null |
            grep -vx "$known" | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no second window appeared"
}

wait_gone()
{
    local id=$1 what=$2
    for _ in $(seq 100); do
        xdotool search --all --onlyvisible --pid "$app_pid" --name . 2>/dev/null |
            grep -qx "$id" || return 0
        sleep 0.1
    done
    fail "$what is still open"
}

# Keys go where the keyboard focus is, as for a person; so the box must have it first.
wait_focus()
{
    local id=$1 what=$2
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] && return 0
        sleep 0.1
    done
    fail "$what never got the keyboard focus"
}

click_at()
{
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

shoot()
{
    import -window "$1" "$2" 2>/dev/null || fail "could not take a picture of window $1"
}

pixel()
{
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

expect_in()
{
    local picture=$1 x=$2 y=$3 want=$4 what=$5 got
    got=$(pixel "$picture" "$x" "$y")
    [ "$got" = "$want" ] || fail "$what at $x,$y shows $got, not $want"
}

# Waits up to ten seconds for the pixel at x,y of the window to show the colour.
expect_pixel()
{
    local id=$1 x=$2 y=$3 want=$4 what=$5 got=""
    for _ in $(seq 50); do
        shoot "$id" "$work/now.png"
        got=$(pixel "$work/now.png" "$x" "$y")
        [ "$got" = "$want" ] && return 0
        sleep 0.2
    done
    fail "$what at $x,$y shows $got, not $want"
}

# The part of a picture of the window given as WxH+X+Y, such as its drawing area.
crop()
{
    convert "$1" -crop "$2" +repage "$3"
}

# Waits up to ten seconds for that part of the window to look exactly as in the picture
# again: after a box closes, what it covered comes back only once the window repaints it.
expect_part()
{
    local id=$1 part=$2 picture=$3 what=$4 differ=""
    for _ in $(seq 50); do
        shoot "$id" "$work/now.png"
        crop "$work/now.png" "$part" "$work/now-part.png"
        differ=$(compare -metric AE "$picture" "$work/now-part.png" null: 2>&1) && return 0
        sleep 0.2
    done
    fail "$what: $differ pixels differ"
}

# Waits up to ten seconds for the program to end; sets exit_code for the test to read.
# shellcheck disable=SC2034
wait_exit()
{
    for _ in $(seq 100); do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            exit_code=0
            wait "$app_pid" || exit_code=$?
            app_pid=""
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}

# A window manager on the private X server: openbox, with its own settings. Returns once it
# has taken the screen.
start_openbox()
{
    need_tools openbox xprop
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    service_pids+=($!)
    wait_window_manager openbox
}

# Waits for the window manager just started, logging to $work/NAME.log, to take the screen.
wait_window_manager()
{
    local name=$1
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "${service_pids[-1]}" 2>/dev/null ||
            fail "$name did not start: $(cat "$work/$name.log")"
        sleep 0.1
    done
    fail "$name never took the screen: $(cat "$work/$name.log")"
}

# xfwm4, Xfce's window manager, on the private X server, with its settings daemon on a
# private session bus and its settings in the test's own folder. Returns once it has taken
# the screen.
start_xfwm4()
{
    need_tools xfwm4 xprop
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
    mkdir -p "$XDG_CONFIG_HOME"
    start_session_bus
    xfwm4 --compositor=off --sm-client-disable >"$work/xfwm4.log" 2>&1 &
    service_pids+=($!)
    wait_window_manager xfwm4
}
