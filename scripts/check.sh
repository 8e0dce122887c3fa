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

# A build folder made by hand or by scripts/setup.sh is used as it is.
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    if ! cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            >"$work/configure.log" 2>&1; then
        echo "cannot check: configuring the build in build/ failed; see ${work#"$root/"}/configure.log"
        exit 2
    fi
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
build_stage() {
    built_log="$work/build$1.log"
    # In the C locale the compiler words its errors as the exercises quote them, plain quotes too.
    LC_ALL=C cmake --build "$build" --target "lorvan-check$1" \
        --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}" \
        >"$built_log" 2>&1 && return 0
    first_error "$built_log"
    return 1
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
    local out status
    out="$(timeout 60 "$build/exercises/lorvan-check$stage" "$expected" "$exercise" \
        2>"$work/run$stage.log")"
    status=$?
    if [ $status -eq 124 ]; then
        echo "not yet: the program did not finish within 60 s (it may loop)"
        return 1
    elif [ $status -gt 128 ]; then
        echo "not yet: the program crashed ($(kill -l $((status - 128)) 2>/dev/null || echo "status $status")); see ${work#"$root/"}/run$stage.log"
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
        [ "${row#*$'\t'}" = done ] && done_count=$((done_count + 1))
    done
    echo "$done_count of ${#rows[@]} done"
else
    for row in "${rows[@]}"; do
        printf '%s %s\n' "${row%%$'\t'*}" "${row#*$'\t'}"
    done
fi
exit $worst
