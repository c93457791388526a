#!/usr/bin/env bash
# A display that is set but cannot be used: the program says in one line what it could not
# open and ends with 1, where Qt would abort; a scripted session runs unseen instead and
# draws its usual picture. Usage: bad_display.sh PROGRAM DOCS
. "$(dirname "$0")/lib.sh"

program=$1
name=$(basename "$program")
drawn="$2/images/drawn-area.png"
need_tools compare

# A private runtime folder with a socket nobody listens on, as a compositor leaves behind
# when it dies.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
/usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
    "$runtime/wayland-stale"
# An X display number with no server and no socket, far above those Xvfb -displayfd picks
# for the tests running beside this one.
dead=4000
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done

# Outside text on the line is escaped, so the terminal obeys none of it, and a very long one
# is cut to its end.
long_display=":$(printf '9%.0s' $(seq 5000))"
title=$'\e]0;owned\a'
red=$'\e[31m'

# what | environment | the line, as an extended regular expression after "NAME: "
cases=(
    "dead DISPLAY|DISPLAY=:$dead|cannot open the X display :$dead\$"
    "stale WAYLAND_DISPLAY|WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR=$runtime|cannot open the Wayland display $runtime/wayland-stale\$"
    "WAYLAND_DISPLAY naming no socket|WAYLAND_DISPLAY=wayland-none XDG_RUNTIME_DIR=$runtime|cannot open the Wayland display $runtime/wayland-none\$"
    "Wayland without XDG_RUNTIME_DIR|WAYLAND_DISPLAY=wayland-0|cannot open the Wayland display wayland-0: XDG_RUNTIME_DIR is not set\$"
    "Wayland by another plugin's name|QT_QPA_PLATFORM=wayland-egl WAYLAND_DISPLAY=nothing-here XDG_RUNTIME_DIR=$runtime|cannot open the Wayland display $runtime/nothing-here\$"
    "X11 by its name in capitals, with options|QT_QPA_PLATFORM=XCB:nograb DISPLAY=:$dead|cannot open the X display :$dead\$"
    "missing platform plugin|QT_QPA_PLATFORM=nonesuch|found no Qt platform plugin \"nonesuch\"\$"
    "control characters in DISPLAY|DISPLAY=:$dead$title|cannot open the X display :$dead\\\\x1b\\]0;owned\\\\x07\$"
    "control characters in WAYLAND_DISPLAY|WAYLAND_DISPLAY=${red}none XDG_RUNTIME_DIR=$runtime|cannot open the Wayland display $runtime/\\\\x1b\\[31mnone\$"
    "a DISPLAY of 5,000 characters|DISPLAY=$long_display|cannot open the X display …9{119}\$"
    "both displays dead|DISPLAY=:$dead WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR=$runtime|cannot open the X display :$dead; cannot open the Wayland display .*\$"
)

for case in "${cases[@]}"; do
    IFS='|' read -r what settings line <<<"$case"
    read -ra assignments <<<"$settings"
    clean=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM
           -u XDG_RUNTIME_DIR "${assignments[@]}")

    code=0
    "${clean[@]}" timeout 30 "$program" >"$work/stdout" 2>"$work/stderr" || code=$?
    [ "$code" -eq 1 ] || fail "$what: $name ended with $code, not 1: $(cat "$work/stderr")"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] ||
        fail "$what: not one line on standard error: $(cat "$work/stderr")"
    [ "$(wc -c <"$work/stderr")" -lt 400 ] ||
        fail "$what: the line is $(wc -c <"$work/stderr") bytes long"
    grep -Eq "^$name: $line" "$work/stderr" ||
        fail "$what: the line does not name what could not be opened: $(cat "$work/stderr")"
    [ ! -s "$work/stdout" ] || fail "$what: $name wrote to standard output"
    said=$(cat "$work/stderr")

    code=0
    rm -f "$work/drawn.png"
    "${clean[@]}" timeout 30 "$program" --session draw --save-image "$work/drawn.png" \
        >"$work/stdout" 2>"$work/stderr" || code=$?
    [ "$code" -eq 0 ] || fail "$what: the session ended with $code: $(cat "$work/stderr")"
    differ=$(compare -metric AE "$drawn" "$work/drawn.png" null: 2>&1) ||
        fail "$what: the session's picture differs from $drawn in $differ pixels"
    echo "PASS: $what: $said; the session ran unseen"
done

# The program's own name, as it was started, is outside text too.
linked="$work/${red}$(printf 'x%.0s' $(seq 200))"
ln -s "$(readlink -f "$program")" "$linked"
code=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$dead" timeout 30 "$linked" \
    >"$work/stdout" 2>"$work/stderr" || code=$?
[ "$code" -eq 1 ] || fail "a name with control characters: ended with $code, not 1"
grep -Eqx "\\\\x1b\\[31mx{51}…: cannot open the X display :$dead" "$work/stderr" ||
    fail "a name with control characters is not shown escaped and cut: $(cat -v "$work/stderr")"
echo "PASS: a name with control characters: $(cat "$work/stderr")"
