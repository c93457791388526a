#!/usr/bin/env bash
# Maximize asked of every fixed-size window on weston and under openbox: the program runs
# on and each window keeps its size; openbox offers no maximize on the program's windows.
# Usage: fixed_size.sh FIXED_SIZE_TEST PROGRAM
. "$(dirname "$0")/lib.sh"

# Under the sanitizers, leak stacks must reach past the libraries without frame pointers
# to where their suppressions name them.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

test_program=$1
program=$2

start_x
start_weston
# The test keeps a runtime folder of its own, so the socket is named by its whole path.
code=0
env -u DISPLAY GABLETON_TEST_PLATFORM=wayland WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$wayland_display" \
    timeout 60 "$test_program" >"$work/wayland.log" 2>&1 || code=$?
[ "$code" -eq 0 ] ||
    { cp "$work/wayland.log" "$app_errors"; fail "on weston the test ended with $code"; }

start_openbox
code=0
GABLETON_TEST_PLATFORM=xcb timeout 60 "$test_program" >"$work/x11.log" 2>&1 || code=$?
[ "$code" -eq 0 ] ||
    { cp "$work/x11.log" "$app_errors"; fail "under openbox the test ended with $code"; }

# What the window manager lets a person do with the main window and the Walk window.
"$program" --step 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
walk=$(wait_window "Walk")
for id in "$main" "$walk"; do
    actions=""
    for _ in $(seq 50); do
        actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
        grep -q _NET_WM_ACTION_CLOSE <<<"$actions" && break
        sleep 0.1
    done
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" ||
        fail "openbox allows no action on window $id: $actions"
    if [ "$id" = "$main" ]; then
        ! grep -q MAXIMIZE <<<"$actions" || fail "openbox offers maximize on the main window: $actions"
        ! grep -q RESIZE <<<"$actions" || fail "openbox offers resizing the main window: $actions"
    else
        # The Walk window's lines wrap, and a person may make it larger to read them whole.
        grep -q RESIZE <<<"$actions" || fail "openbox does not let the Walk window grow: $actions"
    fi
done
echo "PASS: maximize on weston and openbox leaves every fixed-size window as it is, and the Walk window may grow"
