#!/usr/bin/env bash
# On an X server that starts afresh whenever its last client leaves (Xvfb without -noreset,
# as xvfb-run starts it), the program, started again and again with nothing else connected,
# never aborts: the display probe holds its connection until Qt has its own.
# Usage: resetting_x.sh PROGRAM [RUNS]; GABLETON_RANDOM_PERCENT plays that share of the runs,
# as under the sanitizers, which see in a few starts all that many would show them.
. "$(dirname "$0")/lib.sh"

program=$1
runs=$(( ${2:-80} * ${GABLETON_RANDOM_PERCENT:-100} / 100 ))
[ "$runs" -ge 1 ] || runs=1
start_x resetting
failures=0
for run in $(seq "$runs"); do
    code=0
    timeout 30 "$program" --session "" >"$work/stdout" 2>"$work/run-stderr" || code=$?
    if [ "$code" -ne 0 ]; then
        failures=$((failures + 1))
        echo "run $run ended with $code: $(head -c 300 "$work/run-stderr")" >>"$app_errors"
    fi
done
[ "$failures" -eq 0 ] || fail "$failures of $runs runs failed on a resetting X server"
echo "PASS: $runs runs on a resetting X server"
