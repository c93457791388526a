#!/usr/bin/env bash
# A real accessibility client, over a private session bus and accessibility bus: the
# picture found by role and name, its description read as it changes, the buttons pressed
# by their accessible action. Usage: accessibility.sh PROGRAM
. "$(dirname "$0")/lib.sh"

program=$1
name=$(basename "$program")
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    fail "python3-pyatspi is missing; scripts/install-deps.sh installs it"

start_x
start_accessibility_bus

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/stdout" 2>"$app_errors" &
app_pid=$!
timeout 30 /usr/bin/python3 "$(dirname "$0")/atspi_client.py" "$name" ||
    fail "the accessibility client failed"
wait_exit
[ "$exit_code" -eq 0 ] || fail "$name ended with $exit_code"
