#!/usr/bin/env bash
# Checks the README's exercises on this checkout: says "done" or "not yet", with what the
# running windows showed and what the exercise expects.
#
#   scripts/check.sh 3.2      one exercise
#   scripts/check.sh 3        every exercise of stage 3
#   scripts/check.sh --all    every exercise, as a table
#
# Builds only the stage's windows and its check program, in build/; needs no display, no test
# tools and no network, and changes no file outside build/. Exit status 0 only when every
# exercise asked for is done, 1 when one is not yet, 2 when it cannot check.

set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
expected="$root/exercises/expected.txt"
work="$build/exercises/check"

usage() {
    sed -n '5,7s/^#   //p' "${BASH_SOURCE[0]}" >&2
    exit 2
}

[ $# -eq 1 ] || usage
case "$1" in
    --all) stages=(0 1 2 3 4) ;;
    [0-4]) stages=("$1") ;;
    [0-4].[0-9]*) stages=("${1%%.*}") ;;
    -h|--help) usage ;;
    *) echo "no such exercise or stage: $1" >&2; usage ;;
esac

# Everything the check writes stays in build/: Qt's runtime folder and the font cache too.
mkdir -p "$work" || exit 2
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
export XDG_CACHE_HOME="$work/cache"
unset QT_LOGGING_RULES

# Progress goes to standard error: on a terminal one line that is updated and then cleared,
# elsewhere one line for a build that has work to do.
if [ -t 2 ]; then tty_progress=1; else tty_progress=0; fi
progress() {
    if [ $tty_progress -eq 1 ]; then printf '\r\033[K%s' "$1" >&2; else printf '%s\n' "$1" >&2; fi
}
progress_done() {
    [ $tty_progress -eq 1 ] && printf '\r\033[K' >&2
    return 0
}

# Build jobs: as CMAKE_BUILD_PARALLEL_LEVEL says, else every core of an idle machine and half of
# them when something else keeps it busy (a lab machine shared with a browser and an editor).
jobs() {
    if [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
        echo "$CMAKE_BUILD_PARALLEL_LEVEL"
        return
    fi
    local cores load
    cores="$(nproc 2>/dev/null || echo 2)"
    load="$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo 1)"
    if [ "${load%%.*}" -ge 1 ] 2>/dev/null; then
        echo $(((cores + 1) / 2))
    else
        echo "$cores"
    fi
}

# A build folder made by hand or by scripts/setup.sh is used as it is.
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    progress "configuring the build in build/ (once; some seconds) …"
    if ! cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            >"$work/configure.log" 2>&1; then
        progress_done
        echo "cannot check: configuring the build in build/ failed; see ${work#"$root/"}/configure.log"
        exit 2
    fi
    progress_done
fi

# The exercise's value of a key in exercises/expected.txt, or nothing.
value() {
    awk -v block="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == block); next }
        inside && index($0, "=") {
            k = $0; sub(/[ \t]*=.*/, "", k)
            if (k == key) { v = $0; sub(/^[^=]*=[ \t]*/, "", v); print v; exit }
        }' "$expected"
}

# The compiler's or linker's first error, without the folder of this checkout.
first_error() {
    local line
    line="$(grep -m1 -E '(error|Error)[: ]|undefined reference' "$1" | sed "s|$root/||g")"
    echo "${line:-see ${1#"$root/"}}"
}

# Builds stage $1's check; prints nothing on success, else the first error. Sets built_log.
# Says on one line how far the build is, from ninja's "12/25" or make's "[ 48%]".
build_stage() {
    built_log="$work/build$1.log"
    local count_jobs what
    count_jobs="$(jobs)"
    what="building stage $1 ($count_jobs job$([ "$count_jobs" = 1 ] || echo s)"
    [ -x "$build/exercises/lorvan-check$1" ] ||
        what="$what; the first build of a stage takes $first_build on two cores"
    what="$what)"
    [ $tty_progress -eq 1 ] && progress "$what …"
    # In the C locale the compiler words its errors as the exercises quote them, plain quotes too.
    LC_ALL=C NINJA_STATUS="[lorvan %f/%t] " cmake --build "$build" --target "lorvan-check$1" \
        --parallel "$count_jobs" 2>&1 | tee "$built_log" | {
        shown=""
        while IFS= read -r line; do
            count=""
            case "$line" in
                "[lorvan "*) count="${line#\[lorvan }"; count="${count%%]*}" ;;
                "[ "*%"]"* | "["[0-9]*%"]"*) count="${line#\[}"; count="${count%%]*}"
                    count="${count# }"; count="${count# }" ;;
            esac
            # ninja's first line only looks whether files were added; it builds nothing.
            [[ "$line" == *"Re-checking globbed directories"* ]] && continue
            if [ -n "$count" ] && [ $tty_progress -eq 1 ] && [ "$count" != "$shown" ]; then
                progress "$what … $count"
            elif [ -n "$count" ] && [ -z "$shown" ]; then
                progress "$what …"
            fi
            [ -n "$count" ] && shown="$count"
        done
    }
    local status="${PIPESTATUS[0]}"
    progress_done
    [ "$status" -eq 0 ] && return 0
    first_error "$built_log"
    return 1
}

# The frames of a crash or stall report in a run log, innermost first, one line each frame as
# "  FUNCTION at FILE:LINE"; a function that the compiler inlined into its caller is a frame of
# its own. addr2line reads the addresses that the check program wrote from its signal handler.
frames() {
    local module address
    local -A place=()
    while IFS= read -r module; do
        mapfile -t addresses < <(grep "^lorvan-check: frame $module " "$1" | awk '{ print $4 }')
        local i=-1 text="" line
        # With -a each address's group starts with the address itself.
        while IFS= read -r line; do
            if [[ "$line" == 0x* ]]; then
                [ $i -ge 0 ] && place[${addresses[$i]}]="$text"
                i=$((i + 1)) text=""
            else
                IFS= read -r where
                text+="  $line at ${where#"$root/"}"$'\n'
            fi
        done < <(addr2line -a -f -C -i -e "$module" "${addresses[@]}" 2>/dev/null)
        [ $i -ge 0 ] && place[${addresses[$i]}]="$text"
    done < <(grep '^lorvan-check: frame ' "$1" | awk '!seen[$3]++ { print $3 }')
    grep '^lorvan-check: frame ' "$1" | awk '{ print $4 }' | while IFS= read -r address; do
        printf '%s' "${place[$address]:-}"
    done
}

# Turns the report in run log $1 into where it happened: the lesson's function and line (the
# first frame in a stage's or the model's file) and the last steps of the road before it.
# Prints "in FUNCTION at FILE:LINE, after STEP → STEP" and adds the frames to the log.
where_it_went_wrong() {
    local log="$1" trace located road text=""
    trace="$(frames "$log")"
    printf 'where it happened, innermost first:\n%s\n' "$trace" >>"$log"
    # The student's files first; the model's where the lesson's code is not on the stack.
    located="$( { grep -E ' at stage[0-9]/[^ ]+:[0-9]+' <<<"$trace"
        grep -E ' at model/[^ ]+:[0-9]+' <<<"$trace"; } | head -n 1 |
        sed -E 's/^  //; s/ \(discriminator [0-9]+\)//')"
    road="$(grep '^lorvan-check: road ' "$log" | tail -n 3 | sed 's/^lorvan-check: road //' |
        awk '{ printf "%s%s", (NR > 1 ? " → " : ""), $0 }')"
    [ -n "$located" ] && text="in $located"
    if [ -n "$road" ]; then
        text="${text:+$text, }after $road"
    else
        text="${text:+$text, }before any step of the road"
    fi
    echo "$text"
}

# Prints the verdict on one exercise of a stage whose build gave status $2.
verdict() {
    local exercise="$1" built="$2" stage="${1%%.*}"
    local error_expected
    error_expected="$(value "$exercise" error)"
    if [ -n "$error_expected" ]; then
        # The exercise asks for this build failure, in gcc's words; clang words it as "no member
        # named 'y' in 'X'".
        local clang_words
        clang_words="$(sed -E "s/^'class ([^']*)' has no member named ('[^']*')\$/no member named \2 in '\1'/" \
            <<<"$error_expected")"
        if [ "$built" -ne 0 ] && { grep -qF -- "$error_expected" "$built_log" ||
                grep -qF -- "$clang_words" "$built_log"; }; then
            echo "done"
            return 0
        fi
        if [ "$built" -ne 0 ]; then
            echo "not yet: stage $stage does not build, but not with \"$error_expected\": $(first_error "$built_log")"
            return 1
        fi
    elif [ "$built" -ne 0 ]; then
        echo "not yet: stage $stage does not build: $(first_error "$built_log")"
        return 1
    fi
    local out status log="$work/run$exercise.log"
    # The check program cuts itself after 10 s without progress or 30 s in all; this only ends
    # one that cannot.
    out="$(timeout -s KILL 60 "$build/exercises/lorvan-check$stage" "$expected" "$exercise" \
        2>"$log")"
    status=$?
    if grep -q '^lorvan-check: stalled ' "$log"; then
        echo "not yet: the program made no progress for $(grep -m1 '^lorvan-check: stalled ' "$log" |
            awk '{ print $3 }') s (it may loop) $(where_it_went_wrong "$log"); see ${log#"$root/"}"
        return 1
    elif grep -q '^lorvan-check: crashed ' "$log"; then
        echo "not yet: the program crashed ($(grep -m1 '^lorvan-check: crashed ' "$log" |
            awk '{ print $3 }')) $(where_it_went_wrong "$log"); see ${log#"$root/"}"
        return 1
    elif grep -q '^lorvan-check: unfinished ' "$log"; then
        echo "not yet: the program did not finish within $(grep -m1 '^lorvan-check: unfinished ' "$log" |
            awk '{ print $3 }') s (it may loop) $(where_it_went_wrong "$log"); see ${log#"$root/"}"
        return 1
    elif [ $status -eq 137 ]; then
        echo "not yet: the program did not finish within 60 s (it may loop); see ${log#"$root/"}"
        return 1
    elif [ $status -gt 128 ]; then
        echo "not yet: the program crashed ($(kill -l $((status - 128)) 2>/dev/null || echo "status $status")); see ${log#"$root/"}"
        return 1
    elif [ -z "$out" ]; then
        echo "cannot check: the check of stage $stage said nothing (status $status)"
        return 2
    fi
    echo "$out"
    return $status
}

# The exercises of a stage, as exercises/expected.txt lists them.
exercises_of() {
    grep -oE "^\[$1\.[0-9]+\]" "$expected" | tr -d '[]'
}

if [ "$1" != --all ] && [ "$1" != "${stages[0]}" ] && ! exercises_of "${stages[0]}" | grep -qx -- "$1"; then
    echo "no such exercise: $1 (stage ${stages[0]} has $(exercises_of "${stages[0]}" | paste -sd, - | sed 's/,/, /g'))" >&2
    exit 2
fi

# What the first build of a stage took on two cores here, with the build folder configured.
first_build="a minute or two"

worst=0
rows=()
for stage in "${stages[@]}"; do
    build_stage "$stage" >/dev/null
    built=$?
    if [ "$1" = "$stage" ] || [ "$1" = --all ]; then
        mapfile -t list < <(exercises_of "$stage")
    else
        list=("$1")
    fi
    for exercise in "${list[@]}"; do
        line="$(verdict "$exercise" "$built")"
        status=$?
        [ $status -gt $worst ] && worst=$status
        rows+=("$exercise"$'\t'"$line")
    done
done

if [ "$1" = --all ]; then
    done_count=0
    printf '%-9s %s\n' "Exercise" "Result"
    for row in "${rows[@]}"; do
        printf '%-9s %s\n' "${row%%$'\t'*}" "${row#*$'\t'}"
        [ "${row#*$'\t'}" = "done" ] && done_count=$((done_count + 1))
    done
    echo "$done_count of ${#rows[@]} done"
else
    for row in "${rows[@]}"; do
        printf '%s %s\n' "${row%%$'\t'*}" "${row#*$'\t'}"
    done
fi
exit $worst
