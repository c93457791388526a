#!/usr/bin/env bash
# Runs the benchmarks and prints each figure against its floor, measured in the same run.
#
#   bench/run.sh [build dir]           the full table (build/release by default)
#   bench/run.sh --quick [build dir]   each benchmark once and briefly: checks they run,
#                                      measures nothing worth reading
#
# Ends with 1 when a benchmark program fails or reports an error. Goals are judged only
# in the full run, and a missed goal is told in the table, not in the exit code.
#
# The typed, single-entry and std::visit walks cannot share a program (each scheme defines
# THouse), so each round runs the three walk programs back to back. Each walk is set
# against its own floor, measured in its own program; the single-entry and std::visit
# figures are also the median over rounds of that walk / the typed walk from the same round,
# and the line below each sets each walk against its own floor first, as a check on it.
set -euo pipefail

quick=false
if [ "${1:-}" = "--quick" ]; then
    quick=true
    shift
fi
build=${1:-build/release}
programs=("$build/bench/TypedWalkBench" "$build/bench/SingleWalkBench"
          "$build/bench/VariantWalkBench" "$build/bench/DrawBench"
          "$build/bench/PressBench" "$build/bench/floor_window" "$build/Gableton2")
[ -f "$build/bench/plugins/generic/libFirstFrame.so" ] ||
    { echo "run.sh: $build/bench/plugins/generic/libFirstFrame.so is not built" >&2; exit 1; }
for program in "${programs[@]}"; do
    [ -x "$program" ] || { echo "run.sh: $program is not built" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "run.sh: needs /usr/bin/time (Debian package time)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen

if $quick; then
    walk_rounds=1 reps=1 min_time=0.001 startup_runs=1 count_runs=1
else
    walk_rounds=5 reps=7 min_time=0.2 startup_runs=25 count_runs=3
fi

# Runs one benchmark program; appends "name nanoseconds" for each benchmark to $2, the
# median of the repetitions (the one run when there is only one).
bench() {
    local program=$1 out=$2
    shift 2
    local csv="$scratch/last.csv"
    if ! "$program" --benchmark_format=csv --benchmark_min_time="$min_time" \
            --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
            --benchmark_report_aggregates_only=true "$@" >"$csv" 2>"$scratch/last.err"; then
        echo "run.sh: $(basename "$program") failed:" >&2
        cat "$scratch/last.err" "$csv" >&2
        exit 1
    fi
    if grep -q ',true,' "$csv"; then
        echo "run.sh: $(basename "$program") reported an error:" >&2
        grep ',true,' "$csv" >&2
        exit 1
    fi
    awk -F, '
        NR == 1 { next }
        {
            name = $1; gsub(/"/, "", name)
            if (name ~ /_(mean|stddev|cv)$/) next
            sub(/_median$/, "", name)
            scale = $5 == "us" ? 1e3 : $5 == "ms" ? 1e6 : $5 == "s" ? 1e9 : 1
            printf "%s %.6g\n", name, $3 * scale
        }' "$csv" >>"$out"
}

# Ends the run unless each named benchmark gave a figure in the "name nanoseconds" file.
need() {
    local file=$1 name
    shift
    for name in "$@"; do
        grep -q "^$name " "$file" || { echo "run.sh: no figure for $name" >&2; exit 1; }
    done
}

# The value of a benchmark in a "name nanoseconds" file, or in its nth round.
value() { awk -v name="$2" -v n="${3:-1}" '$1 == name && ++seen == n { print $2 }' "$1"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; } # microseconds, whatever the decimal mark

# ---- The walks: the three schemes run by three programs, back to back, round after round ----
walks="$scratch/walks"
for ((round = 1; round <= walk_rounds; round++)); do
    bench "$build/bench/TypedWalkBench" "$walks"
    bench "$build/bench/SingleWalkBench" "$walks"
    bench "$build/bench/VariantWalkBench" "$walks"
done
need "$walks" TypedWalk TypedFloor SingleWalk SingleFloor VariantWalk VariantFloor
typed_ratio=() single_ratio=() normalised=()
variant_floor_ratio=() variant_ratio=() variant_normalised=()
for ((round = 1; round <= walk_rounds; round++)); do
    tw=$(value "$walks" TypedWalk "$round") tf=$(value "$walks" TypedFloor "$round")
    sw=$(value "$walks" SingleWalk "$round") sf=$(value "$walks" SingleFloor "$round")
    typed_ratio+=("$(awk -v a="$tw" -v b="$tf" 'BEGIN { print a / b }')")
    single_ratio+=("$(awk -v a="$sw" -v b="$tw" 'BEGIN { print a / b }')")
    normalised+=("$(awk -v sw="$sw" -v sf="$sf" -v tw="$tw" -v tf="$tf" \
                    'BEGIN { print (sw / sf) / (tw / tf) }')")
    vw=$(value "$walks" VariantWalk "$round") vf=$(value "$walks" VariantFloor "$round")
    variant_floor_ratio+=("$(awk -v a="$vw" -v b="$vf" 'BEGIN { print a / b }')")
    variant_ratio+=("$(awk -v a="$vw" -v b="$tw" 'BEGIN { print a / b }')")
    variant_normalised+=("$(awk -v vw="$vw" -v vf="$vf" -v tw="$tw" -v tf="$tf" \
                    'BEGIN { print (vw / vf) / (tw / tf) }')")
done
typed_walk=$(awk '$1 == "TypedWalk" { print $2 }' "$walks" | median)
typed_floor=$(awk '$1 == "TypedFloor" { print $2 }' "$walks" | median)
single_walk=$(awk '$1 == "SingleWalk" { print $2 }' "$walks" | median)
typed_vs_floor=$(printf '%s\n' "${typed_ratio[@]}" | median)
single_vs_typed=$(printf '%s\n' "${single_ratio[@]}" | median)
single_normalised=$(printf '%s\n' "${normalised[@]}" | median)
variant_walk=$(awk '$1 == "VariantWalk" { print $2 }' "$walks" | median)
variant_floor=$(awk '$1 == "VariantFloor" { print $2 }' "$walks" | median)
variant_vs_floor=$(printf '%s\n' "${variant_floor_ratio[@]}" | median)
variant_vs_typed=$(printf '%s\n' "${variant_ratio[@]}" | median)
variant_normalised=$(printf '%s\n' "${variant_normalised[@]}" | median)

# ---- Drawing, and the presses ----
draw="$scratch/draw"
# Shorter repetitions, and more: load that comes and goes falls on both sides alike.
if $quick; then
    bench "$build/bench/DrawBench" "$draw"
else
    bench "$build/bench/DrawBench" "$draw" --benchmark_repetitions=21 --benchmark_min_time=0.1
fi
need "$draw" DrawHouseThroughCanvas DrawHouseFloor
presses="$scratch/presses"
bench "$build/bench/PressBench" "$presses"
need "$presses" Press/Draw Press/PaintColourChosen Press/SellWoodAnsweredNo \
    Press/SellPlasticNoQuestion

# ---- Start-up to the first frame shown, and peak memory: the program and its floor in turn ----
# FirstFrame, a Qt plugin both load, ends each the moment its first frame is on the screen.
# Wall time is the median of many runs; the instructions, counted by valgrind from the
# program's first to that moment, hardly move with the machine's load. With no session bus
# here, D-Bus would try to start one for each, which a desktop never needs.
startup="$scratch/startup"
first_frame=(env QT_PLUGIN_PATH="$build/bench/plugins" QT_QPA_GENERIC_PLUGINS=gableton-first-frame
             DBUS_SESSION_BUS_ADDRESS=disabled:)
run_once() { # label program args...: one timed run, then one under /usr/bin/time for memory
    local label=$1 start end
    shift
    start=$(now_us)
    "${first_frame[@]}" timeout 30 "$@" >/dev/null 2>"$scratch/startup.err" ||
        { echo "run.sh: $* did not show its window:" >&2; cat "$scratch/startup.err" >&2; exit 1; }
    end=$(now_us)
    "${first_frame[@]}" /usr/bin/time -f %M -o "$scratch/rss" timeout 30 "$@" >/dev/null 2>&1 ||
        exit 1
    echo "$label $((end - start)) $(cat "$scratch/rss")" >>"$startup"
}
count_once() { # label program args...: the instructions to the first frame
    local label=$1
    shift
    "${first_frame[@]}" valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
        "$@" >/dev/null 2>"$scratch/count.err" ||
        { echo "run.sh: $* under valgrind failed:" >&2; cat "$scratch/count.err" >&2; exit 1; }
    # The program's own count, not that of a child it may have started.
    echo "$label $(awk '/Command:/ && !pid { pid = $1 } $1 == pid && /I +refs:/ {
        gsub(/,/, "", $NF); print $NF }' "$scratch/count.err")" >>"$scratch/instructions"
}
startup_rounds() { # suffix: the floor and Gableton2 in turn, each time the other first
    for ((run = 1; run <= startup_runs; run++)); do
        if ((run % 2)); then
            run_once "floor$1" "$build/bench/floor_window"
            run_once "gableton$1" "$build/Gableton2"
        else
            run_once "gableton$1" "$build/Gableton2"
            run_once "floor$1" "$build/bench/floor_window"
        fi
    done
    for ((run = 1; run <= count_runs; run++)); do
        count_once "floor$1" "$build/bench/floor_window"
        count_once "gableton$1" "$build/Gableton2"
    done
}
command -v valgrind >/dev/null || { echo "run.sh: needs valgrind to count instructions" >&2; exit 1; }
# Valgrind cannot run a program built with AddressSanitizer: there the count is left out.
if readelf -d "$build/Gableton2" | grep -q 'libasan'; then
    count_runs=0
fi
: >"$scratch/instructions"
startup_rounds ""
# Again on a private X server, where the window and its icon go to a real display.
xvfb_pid=""
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$scratch/display" \
        2>/dev/null &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
    for _ in $(seq 100); do
        grep -q . "$scratch/display" 2>/dev/null && break
        sleep 0.1
    done
    if grep -q . "$scratch/display"; then
        DISPLAY=":$(head -n 1 "$scratch/display")" QT_QPA_PLATFORM=xcb startup_rounds _x11
    fi
fi
column_median() { awk -v label="$1" -v c="$2" '$1 == label { print $c }' "$3" | median; }
gableton_us=$(column_median gableton 2 "$startup") floor_us=$(column_median floor 2 "$startup")
gableton_kb=$(column_median gableton 3 "$startup") floor_kb=$(column_median floor 3 "$startup")
gableton_x11_us=$(column_median gableton_x11 2 "$startup")
floor_x11_us=$(column_median floor_x11 2 "$startup")
instructions="$scratch/instructions"
gableton_ir=$(column_median gableton 2 "$instructions") floor_ir=$(column_median floor 2 "$instructions")
gableton_x11_ir=$(column_median gableton_x11 2 "$instructions")
floor_x11_ir=$(column_median floor_x11 2 "$instructions")

# ---- The table ----
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
ns() { awk -v v="$1" 'BEGIN { if (v < 1e3) printf "%.1f ns", v; else if (v < 1e6) printf "%.0f us", v / 1e3; else printf "%.2f ms", v / 1e6 }'; }
mb() { awk -v v="$1" 'BEGIN { printf "%.1f MB", v / 1024 }'; }
row() { # figure measured floor shown-result goal value limit: met when value <= limit
    local verdict="-"
    if ! $quick && [ -n "${7:-}" ]; then
        verdict=$(awk -v v="$6" -v limit="$7" \
            'BEGIN { printf "%s: %.2fx the goal\n", v <= limit ? "met" : "missed", v / limit }')
    fi
    printf '%-44s %10s %10s %9s %9s  %s\n' "$1" "$2" "$3" "$4" "$5" "$verdict"
}
ratio_row() { # figure measured floor goal limit
    local r
    r=$(ratio "$2" "$3")
    row "$1" "$(ns "$2")" "$(ns "$3")" "$(awk -v r="$r" 'BEGIN { printf "%.2fx", r }')" "$4" "$r" "${5:-}"
}

echo
if $quick; then
    echo "Quick run: every benchmark ran once and briefly; these figures measure nothing."
else
    echo "Gableton benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs," \
         "$(lscpu | sed -n 's/^Model name: *//p' | head -1)"
    echo "Walks: median of $walk_rounds rounds of the three programs back to back, each the median"
    echo "of $reps interleaved repetitions. Start-up: median of $startup_runs runs of each, in turn."
fi
echo
printf '%-44s %10s %10s %9s %9s  %s\n' "Figure" "Measured" "Floor" "Result" "Goal" ""
# The walks' ratios are medians of each round's ratio, so they need not be the quotient of
# the medians shown beside them.
row "Typed walk / its visits called directly" "$(ns "$typed_walk")" "$(ns "$typed_floor")" \
    "$(awk -v r="$typed_vs_floor" 'BEGIN { printf "%.2fx", r }')" "<= 2x" "$typed_vs_floor" 2
row "Single-entry walk / typed walk" "$(ns "$single_walk")" "$(ns "$typed_walk")" \
    "$(awk -v r="$single_vs_typed" 'BEGIN { printf "%.2fx", r }')" "report" "" ""
row "  the same, each against its own floor" "" "" \
    "$(awk -v r="$single_normalised" 'BEGIN { printf "%.2fx", r }')" "report" "" ""
row "std::visit walk / overloads called directly" "$(ns "$variant_walk")" "$(ns "$variant_floor")" \
    "$(awk -v r="$variant_vs_floor" 'BEGIN { printf "%.2fx", r }')" "<= 1.10x" "$variant_vs_floor" 1.10
row "std::visit walk / typed walk" "$(ns "$variant_walk")" "$(ns "$typed_walk")" \
    "$(awk -v r="$variant_vs_typed" 'BEGIN { printf "%.2fx", r }')" "report" "" ""
row "  the same, each against its own floor" "" "" \
    "$(awk -v r="$variant_normalised" 'BEGIN { printf "%.2fx", r }')" "report" "" ""
ratio_row "DrawHouse via TCanvas / straight QPainter" "$(value "$draw" DrawHouseThroughCanvas)" \
    "$(value "$draw" DrawHouseFloor)" "<= 1.3x" 1.3
for press in Draw PaintColourChosen SellWoodAnsweredNo SellPlasticNoQuestion; do
    took=$(value "$presses" "Press/$press")
    row "Press to picture: $press" "" "" "$(ns "$took")" "< 1 ms" "$took" 1e6
done
mega() { awk -v v="$1" 'BEGIN { printf "%.1f M", v / 1e6 }'; }
count_row() { # figure measured floor: instructions, against the same goal
    local r
    if [ -z "$2" ]; then
        row "$1" "" "" "not counted" "<= 1.05x" "" ""
        return
    fi
    r=$(ratio "$2" "$3")
    row "$1" "$(mega "$2")" "$(mega "$3")" "$(awk -v r="$r" 'BEGIN { printf "%.2fx", r }')" \
        "<= 1.05x" "$r" 1.05
}
us_to_ns() { awk -v v="$1" 'BEGIN { print v * 1e3 }'; }
ratio_row "Start-up to first frame: Gableton2 / floor" "$(us_to_ns "$gableton_us")" \
    "$(us_to_ns "$floor_us")" "<= 1.05x" 1.05
count_row "  the same in instructions" "$gableton_ir" "$floor_ir"
if [ -n "$gableton_x11_us" ]; then
    ratio_row "  the same on Xvfb" "$(us_to_ns "$gableton_x11_us")" "$(us_to_ns "$floor_x11_us")" \
        "<= 1.05x" 1.05
    count_row "  on Xvfb in instructions" "$gableton_x11_ir" "$floor_x11_ir"
else
    row "  the same on Xvfb" "" "" "no Xvfb" "<= 1.05x" "" ""
fi
r=$(ratio "$gableton_kb" "$floor_kb")
row "Peak resident memory / floor" "$(mb "$gableton_kb")" "$(mb "$floor_kb")" \
    "$(awk -v r="$r" 'BEGIN { printf "%.2fx", r }')" "<= 1.10x" "$r" 1.10
