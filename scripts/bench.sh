#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and prints one table: each figure of our
# windows beside the same work done by plain Qt widgets with the same controls, and the ratio.
#
#   scripts/bench.sh                 instruction counts when valgrind is installed, else wall time
#   scripts/bench.sh --callgrind     instruction counts (QtTest's -callgrind; valgrind for start-up)
#   scripts/bench.sh --walltime      wall time: median and min-max over the repeats
#   scripts/bench.sh --repeats 9     repeats for wall time and memory (default 5)
#
# Needs no display: everything runs on Qt's offscreen platform. With callgrind, and Xvfb and
# openbox installed, it also counts a step of the programs as a user starts them with the
# Ereignisweg open (--ereignisweg) on a 1280x1024 screen under a window manager.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${LORVAN_BENCH_BUILD:-$root/build-bench}")"
mode=""
repeats=5
while [ $# -gt 0 ]; do
    case "$1" in
    --callgrind) mode=callgrind ;;
    --walltime) mode=walltime ;;
    --repeats)
        repeats="$2"
        shift
        ;;
    *)
        echo "usage: $0 [--callgrind | --walltime] [--repeats N]" >&2
        exit 2
        ;;
    esac
    shift
done
if [ -z "$mode" ]; then
    if command -v valgrind >/dev/null; then mode=callgrind; else mode=walltime; fi
fi
if [ "$mode" = callgrind ] && ! command -v valgrind >/dev/null; then
    echo "$0: valgrind is not installed (apt-get install valgrind)" >&2
    exit 1
fi

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
targets=()
for stage in 0 1 2 3 4; do targets+=("bench_stage$stage" "startup_stage$stage"); done
[ "$mode" = callgrind ] && targets+=(stepcount_stage1 stepcount_stage4)
cmake --build "$build" --target "${targets[@]}" >/dev/null

export QT_QPA_PLATFORM=offscreen QTEST_DISABLE_STACK_DUMP=1
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
results="$scratch/results.csv" # figure,row,value: one line per measurement
bin="$build/benchmarks"

# QtTest's CSV lines are "function","tag","metric",value,total,iterations.
run_benchmarks() {
    local stage="$1"
    local csv="$scratch/stage$stage.csv"
    local args=(-o "$csv,csv")
    [ "$mode" = callgrind ] && args+=(-callgrind) || args+=(-minimumtotal 100)
    # In the scratch folder: QtTest's callgrind leaves its output files where it runs.
    if ! (cd "$scratch" && "$bin/bench_stage$stage" "${args[@]}" -o "$scratch/stage$stage.txt,txt" \
        2>/dev/null); then
        echo "$0: bench_stage$stage failed:" >&2
        cat "$scratch/stage$stage.txt" >&2
        exit 1
    fi
    tr -d '"' <"$csv" | awk -F, -v s="$stage" '{ print s ":" $1 "," $2 "," $4 }' >>"$results"
}

# Start-up as a process of its own, to the first paint: its instructions (callgrind's summary,
# every thread) or its wall time, and its private memory then, measured natively.
run_startup() {
    local stage="$1" row="$2" flag=()
    [ "$row" = plain ] && flag=(--plain)
    local program=("$bin/startup_stage$stage" "${flag[@]}")
    if [ "$mode" = callgrind ]; then
        local out="$scratch/startup$stage-$row.out"
        valgrind --tool=callgrind --callgrind-out-file="$out" "${program[@]}" >/dev/null 2>&1
        awk -v f="$stage:startup,$row" '/^summary:/ { print f "," $2 }' "$out" >>"$results"
    fi
    local pass start end
    for ((pass = 0; pass < repeats; ++pass)); do
        if [ "$mode" = walltime ]; then
            start=$(date +%s%N)
            "${program[@]}" >/dev/null 2>&1
            end=$(date +%s%N)
            echo "$stage:startup,$row,$(((end - start) / 1000))e-3" >>"$results"
        fi
        "${program[@]}" --memory 2>/dev/null |
            awk -v f="$stage:memory,$row" '/^private_kB/ { print f "," $2 }' >>"$results"
    done
}

# Instruction counts repeat to a few in a thousand: one pass is enough.
passes=$repeats
[ "$mode" = callgrind ] && passes=1
for ((pass = 0; pass < passes; ++pass)); do
    for stage in 0 1 2 3 4; do run_benchmarks "$stage"; done
done
for stage in 0 1 2 3 4; do
    for row in ours plain; do run_startup "$stage" "$row"; done
done

python3 - "$results" "$mode" <<'EOF'
import csv, statistics, sys

results, mode = sys.argv[1], sys.argv[2]
names = [
    ("1:barStep", "Lorvan1 bar step"),
    ("4:stepAfterHandOver", "Lorvan4 bar step after the hand-over"),
    ("0:apply", "Lorvan0 apply"),
] + [(f"{s}:windowsToFirstPaint", f"Lorvan{s} windows to first paint") for s in range(5)] \
  + [(f"{s}:startup", f"Lorvan{s} start-up") for s in range(5)] \
  + [(f"{s}:memory", f"Lorvan{s} private memory") for s in range(5)]

values = {}
with open(results) as f:
    for figure, row, value in csv.reader(f):
        values.setdefault((figure, row), []).append(float(value))

def shown(figure, samples):
    if figure.endswith(":memory"):
        form = lambda v: f"{v / 1024:.2f}"
        suffix = " MB"
    elif mode == "callgrind":
        form = lambda v: f"{v / 1e6:.2f}"
        suffix = " M"
    else:
        form = lambda v: format(v, "#.3g")
        suffix = " ms"
    m = statistics.median(samples)
    text = form(m) + suffix
    if len(samples) > 1:
        text += f" ({form(min(samples))}–{form(max(samples))})"
    return text, m

what = "instructions (callgrind)" if mode == "callgrind" else "wall time, median (min–max)"
print(f"Figures: {what}; private memory: Private_Dirty, median (min–max).")
print("A step or apply includes its paint; 'windows to first paint' makes, shows, paints and")
print("destroys the windows in a running application; start-up is the whole process to its")
print("first paint, and private memory is taken then.")
print()
print("| figure | ours | plain Qt | ratio |")
print("|---|---|---|---|")
for figure, name in names:
    plain = values.get((figure, "plain"))
    for row, label in (("ours", name), ("ereignisweg", name + ", Ereignisweg open")):
        ours = values.get((figure, row))
        if not ours or not plain:
            continue
        (ot, om), (pt, pm) = shown(figure, ours), shown(figure, plain)
        print(f"| {label} | {ot} | {pt} | {om / pm:.2f}× |")
EOF

# A step of the program as a user starts it: Xvfb 1280x1024 with openbox, the Ereignisweg opened
# by --ereignisweg; callgrind counts ten steps, and the per-step figure is its total over ten.
if [ "$mode" = callgrind ] && command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
    display=":$((300 + $$ % 600))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY="$display" openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    step() { # stage, arguments: instructions per step
        local out="$scratch/step.out"
        DISPLAY="$display" QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --instr-atstart=no \
            --callgrind-out-file="$out" "$bin/stepcount_stage$1" "${@:2}" >/dev/null 2>&1
        awk '/^(summary|totals):/ { total = $2 } END { printf "%d", total / 10 }' "$out"
    }
    echo
    echo "A step as a user starts the program (Xvfb 1280x1024, openbox, --ereignisweg), callgrind:"
    echo
    echo "| step | closed | open | open, 100 actions kept |"
    echo "|---|---|---|---|"
    for stage in 1 4; do
        closed=$(step "$stage")
        open=$(step "$stage" --ereignisweg)
        full=$(step "$stage" --ereignisweg --blocks 100)
        awk -v s="$stage" -v c="$closed" -v o="$open" -v f="$full" 'BEGIN {
            printf "| Lorvan%s bar step | %.2f M | %.2f M (%.2f×) | %.2f M (%.2f×) |\n",
                s, c / 1e6, o / 1e6, o / c, f / 1e6, f / c }'
    done
    kill "$wm" "$xvfb" 2>/dev/null || true
fi
