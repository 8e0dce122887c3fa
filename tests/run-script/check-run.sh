#!/usr/bin/env bash
# The README's first command, as a newcomer types it:
#   check-run.sh starts N [ARGUMENT...]  scripts/run.sh ARGUMENT... builds and starts LorvanN
#   check-run.sh refuses [ARGUMENT...]   scripts/run.sh ARGUMENT... prints only its usage line
#   check-run.sh builds N                in a copy of the checkout, scripts/run.sh N builds
#                                        LorvanN in a fresh build folder before it starts it, and
#                                        builds it again after its source has changed
# LORVAN_BUILD names the build folder, which run.sh builds in and starts the program from; the
# copy has a build folder of its own.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
run="$root/scripts/run.sh"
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

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log="$scratch/run.log"

# expect_start RUN PROGRAM SECONDS [ARGUMENT...]: RUN ARGUMENT... must run PROGRAM until it has
# made its first window, within SECONDS (a build from scratch on a busy machine takes minutes).
# run.sh builds, then replaces itself with the program: until then the process runs env, bash
# or the build tools; any other program of the build folder is the wrong one.
expect_start() {
    local run=$1 program=$2 limit=$3
    shift 3
    # The trace tells when the program has made its first window.
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="lorvan.mvc.debug=true" "$run" "$@" \
        >"$log" 2>&1 </dev/null &
    local pid=$! started=false exe
    local deadline=$((SECONDS + limit))
    while [ $SECONDS -lt $deadline ]; do
        exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || break
        case "$exe" in
            "$program") grep -q '^lorvan.mvc: .*\.FormCreate$' "$log" && started=true ;;
            "$(dirname "$(dirname "$program")")"/*) break ;;
        esac
        $started && break
        sleep 0.1
    done
    if $started; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        return 0
    fi
    if kill -0 "$pid" 2>/dev/null; then
        exe=$(readlink "/proc/$pid/exe")
        if [ "$exe" = "$program" ]; then
            echo "run.sh $* runs $program, which made no window (no FormCreate in its trace)" \
                "within $limit s"
        else
            echo "run.sh $* runs $exe, not $program with its window, after $limit s"
        fi
        kill "$pid"
        wait "$pid" 2>/dev/null
    else
        wait "$pid"
        echo "run.sh $* ended with $? without running $program"
    fi
    echo "It wrote:"
    tail -c 20000 "$log"
    return 1
}

stage=$1
shift
if [ "$mode" = starts ]; then
    expect_start "$run" "$LORVAN_BUILD/stage$stage/Lorvan$stage" 120 "$@"
    exit
fi

# builds: a copy of the checkout as a fresh clone has it: what git tracks, with the changes in
# the work tree. Outside git (a source tarball), all but .git and every folder that holds a
# CMakeCache.txt, whatever it is called.
copy="$scratch/source"
mkdir "$copy"
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$(realpath "$root")" ]; then
    # A tracked file deleted from the work tree and not yet from git is left out.
    (cd "$root" && git ls-files -z |
        while IFS= read -r -d '' f; do [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -xf - -C "$copy"
else
    (cd "$root" && find . -name .git -prune -o -type d -exec test -e '{}/CMakeCache.txt' \; -prune \
        -o \( -type f -o -type l \) -print0 | tar --null --no-recursion -T - -cf -) |
        tar -xf - -C "$copy"
fi
unset LORVAN_BUILD
program="$copy/build/stage$stage/Lorvan$stage"
expect_start "$copy/scripts/run.sh" "$program" 1500 "$stage" || {
    echo "(on a fresh build folder)"
    exit 1
}

# A change that the program shows at once: it says so on its error output before its window.
marker="built from the changed source"
cat >>"$copy/stage$stage/Lorvan$stage.cpp" <<EOF
#include <cstdio>
[[maybe_unused]] static const int changed = std::fputs("$marker\n", stderr);
EOF
expect_start "$copy/scripts/run.sh" "$program" 600 "$stage" || {
    echo "(after a change of stage$stage/Lorvan$stage.cpp)"
    exit 1
}
if ! grep -qx "$marker" "$log"; then
    echo "run.sh $stage started Lorvan$stage without building the change of" \
        "stage$stage/Lorvan$stage.cpp first; it wrote:"
    tail -c 20000 "$log"
    exit 1
fi
