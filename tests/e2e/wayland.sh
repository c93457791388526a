#!/usr/bin/env bash
# On Wayland: the window comes up on a compositor when Wayland is the only display, a
# scripted session there draws the same pictures as everywhere, and with an X display
# beside it the program takes X11, where its window keeps its place.
# Usage: wayland.sh PROGRAM DOCS
. "$(dirname "$0")/lib.sh"

# Under the sanitizers, leak stacks must reach past the libraries without frame pointers
# to where their suppressions name them.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

program=$1
name=$(basename "$program")
images="$2/images"
need_tools compare

start_x
start_weston
# As a Wayland session sets it; Qt would take Wayland for it.
export XDG_SESSION_TYPE=wayland
only_wayland=(env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_display" WAYLAND_DEBUG=1)

# The window as a person starts it: the compositor is asked for a window of the program's
# title, size and desktop entry, configures it, and is given its first picture.
"${only_wayland[@]}" "$program" >"$work/stdout" 2>"$work/protocol" &
app_pid=$!
for _ in $(seq 100); do
    grep -Eq 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$work/protocol" && break
    kill -0 "$app_pid" 2>/dev/null || { cp "$work/protocol" "$app_errors"; fail "$name ended"; }
    sleep 0.1
done
for request in 'set_title\("Demo of the visitor pattern"\)' "set_app_id\(\"$name\"\)" \
    'set_min_size\(692, 453\)' 'set_max_size\(692, 453\)' \
    'xdg_toplevel@[0-9]+\.configure\(' 'wl_surface@[0-9]+\.attach\(wl_buffer@'; do
    grep -Eq "$request" "$work/protocol" || fail "no $request between $name and the compositor"
done
stop "$app_pid"
app_pid=""

# Scripted sessions on the compositor: the README's pictures, pixel for pixel.
for picture in drawn glazed painted; do
    steps=$(awk -F '\t' -v name="$picture" '$1 == name { print $2 }' "$2/screenshots.txt")
    [ -n "$steps" ] || fail "no session for $picture in $2/screenshots.txt"
    code=0
    "${only_wayland[@]}" timeout 60 "$program" --session "$steps" \
        --save-image "$work/$picture.png" >"$work/stdout" 2>"$work/protocol" || code=$?
    [ "$code" -eq 0 ] ||
        fail "the session '$steps' ended with $code: $(grep -v '^\[' "$work/protocol" | tail -n 5)"
    grep -q 'xdg_toplevel@[0-9]*\.set_title' "$work/protocol" ||
        fail "the session '$steps' did not run on the compositor"
    differ=$(compare -metric AE "$images/$picture-area.png" "$work/$picture.png" null: 2>&1) ||
        fail "$picture on Wayland differs from the README's in $differ pixels"
done

# Stepping there: the Walk window is a window of its own on the compositor, and a drawing
# stepped and finished draws the README's picture. (Keys from the main window go on too, for
# a compositor that does not give the Walk window the focus; the in-process tests press them.)
code=0
"${only_wayland[@]}" timeout 60 "$program" --step --session "draw step step finish" \
    --save-image "$work/stepped.png" >"$work/stdout" 2>"$work/protocol" || code=$?
[ "$code" -eq 0 ] || fail "the stepped session ended with $code: $(grep -v '^\[' "$work/protocol" | tail -n 5)"
grep -q 'set_title("Walk")' "$work/protocol" || fail "no Walk window on the compositor"
differ=$(compare -metric AE "$images/drawn-area.png" "$work/stepped.png" null: 2>&1) ||
    fail "a stepped drawing on Wayland differs from the README's in $differ pixels"

# Both displays there: X11, and no word to the compositor.
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_display" WAYLAND_DEBUG=1 "$program" \
    >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH"x"$HEIGHT" = 692x453 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 692x453"
! grep -q 'wl_display' "$app_errors" || fail "$name spoke Wayland with an X display there"
echo "PASS: $name on Wayland alone, and on X11 beside it"
