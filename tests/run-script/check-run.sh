#!/usr/bin/env bash
# The README's first command, as a newcomer types it:
#   check-run.sh starts N [ARGUMENT...]  scripts/run.sh ARGUMENT... builds and starts LorvanN
#   check-run.sh refuses [ARGUMENT...]   scripts/run.sh ARGUMENT... prints only its usage line
# LORVAN_BUILD names the build folder, which run.sh builds in and starts the program from.
set -u
run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/run.sh"
mode=$1
shift

if [ "$mode" = refuses ]; then
    out=$(mktemp) err=$(mktemp)
    trap 'rm -f "$out" "$err"' EXIT
    # Should it start a program after all, the time-out ends it.
    QT_QPA_PLATFORM=offscreen timeout 60 "$run" "$@" >"$out" 2>"$err" </dev/null
    status=$?
    expected="usage: $run [0|1|2|3|4]"
    if [ $status -ne 2 ] || [ -s "$out" ] || [ "$(cat "$err")" != "$expected" ]; then
        echo "run.sh $* exits $status, expected 2 and only \"$expected\"; it wrote:"
        cat "$out" "$err"
        exit 1
    fi
    exit 0
fi

stage=$1
shift
program="$LORVAN_BUILD/stage$stage/Lorvan$stage"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The trace tells when the program has made its first window.
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="lorvan.mvc.debug=true" "$run" "$@" \
    >"$log" 2>&1 </dev/null &
pid=$!
# run.sh builds, then replaces itself with the program: wait until the process runs it and has
# made its window, or ends, or the time-out (for a build from scratch) is over.
started=false
for _ in $(seq 1200); do
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || break
    # Until run.sh starts the program the process runs env, then bash (its first line); any
    # other program of the build folder is the wrong one.
    case "$exe" in
        "$program") grep -q '^lorvan.mvc: .*\.FormCreate$' "$log" && started=true ;;
        "$LORVAN_BUILD"/*) break ;;
    esac
    $started && break
    sleep 0.1
done
if $started; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    exit 0
fi
if kill -0 "$pid" 2>/dev/null; then
    echo "run.sh $* runs $(readlink "/proc/$pid/exe"), not $program with its window"
    kill "$pid"
    wait "$pid" 2>/dev/null
else
    wait "$pid"
    echo "run.sh $* ended with $? without running $program"
fi
echo "It wrote:"
cat "$log"
exit 1
