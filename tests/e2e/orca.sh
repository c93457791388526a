#!/usr/bin/env bash
# Orca itself, the screen reader people use, over a private session bus and accessibility
# bus, its speech read from its debug log ("SPEECH OUTPUT"): each Step of a stepped Draw
# House speaks the event about to happen, the walk's end is spoken, and so is the picture's
# new description once it is drawn, with --step and without. Speech goes to
# speech-dispatcher's dummy module, or nowhere: Orca logs what it speaks either way.
# With `colours`, the colour dialog's grid of basic colours too, by the keyboard.
# Usage: orca.sh PROGRAM [colours]
. "$(dirname "$0")/lib.sh"

program=$1
colours=${2:-}
# Under the sanitizers, leaks are left to the other tests here: with Orca listening, Qt's own
# accessibility bridge once left 108 bytes unfreed at exit, under load, with no frame of ours
# that the fast unwinder could reach. Memory errors still end the test.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
name=$(basename "$program")
need_tools orca xwininfo

# Orca's preferences in the test's own folders; start_x makes a private runtime folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"


start_x
start_accessibility_bus

# Speech through speech-dispatcher, on its socket in the private runtime folder, to its dummy
# module on ALSA's null device: no synthesiser, no sound card, no sound.
if command -v speech-dispatcher >/dev/null; then
    mkdir -p "$work/speechd/modules"
    : >"$work/speechd/modules/dummy.conf"
    printf '%s\n' 'AudioOutputMethod "alsa"' 'AudioALSADevice "null"' \
        'AddModule "dummy" "sd_dummy" "dummy.conf"' 'DefaultModule dummy' >"$work/speechd/speechd.conf"
    speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
        --log-dir "$work/speechd" --pid-file "$work/speechd/pid" >"$work/speechd/out" 2>&1 &
    service_pids+=($!)
    for _ in $(seq 50); do
        [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
        sleep 0.1
    done
fi

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" --step >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
walk=$(wait_window "Walk")

log="$work/orca.log"
# Orca as installed, but with its debug log written a line at a time (it buffers the file,
# and would show what it spoke only kilobytes later), and blind to the Orcas of other tests
# running at once, each on its own display and buses, which it would refuse to run beside.
/usr/bin/python3 - "$log" >"$work/orca.out" 2>&1 <<'PYTHON' &
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, 1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
import io, subprocess
plain_popen = subprocess.Popen
class NoOtherOrcas:
    def __init__(self, *args, **kwargs):
        self.stdout = io.BytesIO(b"")
def popen(command, *args, **kwargs):
    if isinstance(command, str) and command.startswith("pgrep"):
        return NoOtherOrcas()
    return plain_popen(command, *args, **kwargs)
subprocess.Popen = popen
sys.argv = ["orca", "--debug-file", log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
PYTHON
service_pids+=($!)

# Waits until Orca has looked at the main window of the program started with these
# arguments (its log names each window with the command line of its program): only then does
# it hear what that program announces. A program just closed may still be heard after it.
wait_orca_meets()
{
    local seen="Looking at [frame | Demo of the visitor pattern] from [application | $name] $program $*"
    local tries root
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    for tries in $(seq 225); do
        grep -F -- "$seen" "$log" 2>/dev/null | grep -qvF -- "$seen-" && return 0
        # A loaded Orca can miss a window's first activation, as it can a person's first
        # click: the window is activated again. With no window manager here to ask, the
        # focus goes to the root window and back, so the window is left and entered anew.
        if ((tries % 50 == 0)) && [ -n "${main:-}" ]; then
            xdotool windowfocus --sync "$root" || true
            xdotool windowfocus --sync "$main" || true
        fi
        sleep 0.2
    done
    fail "Orca never met $name $*: $(tail -n 5 "$work/orca.out")"
}
wait_orca_meets --step
sleep 1

# Waits until Orca has spoken the words, after the spoken lines seen so far. Orca is slow
# to speak on a loaded machine (CI builds beside it), so it is given 30 seconds.
spoken=0
expect_spoken()
{
    local words=$1
    for _ in $(seq 150); do
        if grep -F "SPEECH OUTPUT: '" "$log" | tail -n +$((spoken + 1)) | grep -qF -- "$words"; then
            spoken=$(grep -cF "SPEECH OUTPUT: '" "$log")
            return 0
        fi
        sleep 0.2
    done
    echo "Orca spoke:" >&2
    grep -F "SPEECH OUTPUT: '" "$log" | tail -n 20 >&2
    fail "Orca did not speak '$words'"
}

click_at "$main" 645 20
wait_focus "$walk" "the Walk window"
expect_spoken "THouse: "
xdotool key Return
expect_spoken "TWindow[0]: "
xdotool key Return
expect_spoken "TWindow[1]: "
# Finish walk: the walk's end and the picture drawn, in either order
mark=$spoken
xdotool key alt+w
expect_spoken "the walk ends"
spoken=$mark
expect_spoken "A house with red walls"

click_at "$main" 645 428
wait_exit
[ "$exit_code" -eq 0 ] || fail "$name ended with $exit_code"

# Without --step, as most people run it: Draw House, and the picture is spoken
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/stdout" 2>"$app_errors" &
app_pid=$!
main=$(wait_window "Demo of the visitor pattern")
wait_orca_meets
click_at "$main" 645 20
expect_spoken "A house with red walls"
if [ "$colours" = colours ]; then
    # The colour dialog's grid by the keyboard: each arrow one cell, as without a screen
    # reader, from black four to the right and one down; Space chooses, and that is spoken.
    xdotool key Tab space
    expect_spoken "Basic colors"
    xdotool key Right Right Right Right Down space
    expect_spoken "Chosen: red 0, green 170, blue 127"
    xdotool key Return
    expect_spoken "#00AA7F"
fi
click_at "$main" 645 428
wait_exit
[ "$exit_code" -eq 0 ] || fail "$name ended with $exit_code"
through="speech-dispatcher"
grep -q "Speech Dispatcher service failed to connect" "$log" && through="its log alone"
echo "PASS: Orca spoke each step of $name's stepped drawing, the walk's end and the picture," \
    "through $through"
