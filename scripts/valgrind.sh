#!/usr/bin/env bash
# Memcheck over a scripted session of each program, unseen: no invalid read or write, no
# use of an uninitialised value, and no byte definitely lost.
# Usage: scripts/valgrind.sh [BUILD_FOLDER]   (build/release by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

# Every button and box: a painting, a refused one, a cancelled one, both answers to the
# salesman, both images written, and Close.
session="draw paint=#ff0000 sell=no paint=cancel sell=yes paint=#00ff00 draw close"
# --step: walks finished by each button, a painting refused while stepping, presses while a
# walk waits, and the session ending while one waits, which closes the Walk window.
stepped="sell=yes finish finish-press paint=#ff0000 step step draw step draw close"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt wants a private runtime folder; the offscreen platform needs no display.
mkdir -m 0700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"

# What one session under memcheck found, written to its report; the reports are told in order
# once all have ended. Each is a single process, so as many run at once as there are
# processors.
run()
{
    local program=$1 name=$2
    shift 2
    local log="$work/$name.log" report="$work/$name.report" started=$SECONDS result=0 lost errors
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --error-exitcode=3 --num-callers=40 \
        --suppressions=tests/sanitizers/valgrind.supp \
        --log-file="$log" "$build/$program" "$@" >"$work/$name.out" || result=$?
    lost=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log")
    errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9,]*\) errors.*/\1/p' "$log")
    echo "$name: ${lost:-0} bytes definitely lost, ${errors:-?} errors, $((SECONDS - started)) s" >"$report"
    if [ "$result" -ne 0 ]; then
        if [ "$result" -eq 3 ]; then
            echo "$name: memcheck found errors:"
        else
            echo "$name: the session ended with $result:"
        fi >>"$report"
        cat "$log" >>"$report"
        touch "$work/failed"
    fi
}
names=()
for program in Gableton2 Gableton1 Gableton3; do
    names+=("$program" "$program --step")
    run "$program" "$program" --session "$session" \
        --save-image "$work/$program-area.png" --save-window "$work/$program-window.png" &
    run "$program" "$program --step" --step --session "$stepped" \
        --save-image "$work/$program-stepped.png" --save-walk-window "$work/$program-walk.png" &
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
done
wait
for name in "${names[@]}"; do cat "$work/$name.report"; done
[ ! -e "$work/failed" ]
