#!/usr/bin/env bash
# A real accessibility client, over a private session bus and accessibility bus: the
# picture found by role and name, its description read as it changes, the buttons pressed
# by their accessible action. Usage: accessibility.sh PROGRAM
. "$(dirname "$0")/lib.sh"

program=$1
name=$(basename "$program")
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "$launcher is missing; scripts/install-deps.sh installs at-spi2-core"
need_tools dbus-daemon
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    fail "python3-pyatspi is missing; scripts/install-deps.sh installs it"

start_x
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" \
    >"$work/dbus.log" 2>&1 &
service_pids+=($!)
for _ in $(seq 100); do grep -q . "$work/bus" && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the session bus gave no address"
export DBUS_SESSION_BUS_ADDRESS
# Started here rather than by the bus, so it is stopped by its PID with the rest; it starts
# the accessibility bus and its registry itself.
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
service_pids+=($!)

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/stdout" 2>"$app_errors" &
app_pid=$!
timeout 30 /usr/bin/python3 "$(dirname "$0")/atspi_client.py" "$name" ||
    fail "the accessibility client failed"
wait_exit
[ "$exit_code" -eq 0 ] || fail "$name ended with $exit_code"
