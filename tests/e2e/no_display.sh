#!/usr/bin/env bash
# Started with no display at all, the program says so in one line and ends with 1.
# Usage: no_display.sh PROGRAM
. "$(dirname "$0")/lib.sh"

program=$1
name=$(basename "$program")

exit_code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$program" \
    >"$work/stdout" 2>"$work/stderr" || exit_code=$?

[ "$exit_code" -eq 1 ] || fail "$name ended with $exit_code, not 1"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$name wrote to standard error: $(cat "$work/stderr")"
grep -Eq "^$name\b.*found no display" "$work/stderr" ||
    fail "the line does not name $name and the missing display: $(cat "$work/stderr")"
[ ! -s "$work/stdout" ] || fail "$name wrote to standard output: $(cat "$work/stdout")"
echo "PASS: $(cat "$work/stderr")"
