#!/usr/bin/env bash
# validate.sh quiet|status|tags VALIDATOR [OPTION...] -- FILE...
# Runs the validator on each file. "quiet": any output is a complaint, for validators that
# report warnings with exit status 0; "status": only the exit status counts; "tags": also a line
# that starts with an error, warning or pedantic tag ("E: ", "W: ", "P: ") is a complaint. Exits 77, which
# the tests take as skipped, when the validator is not installed.
set -u
mode=$1
shift
command=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    command+=("$1")
    shift
done
shift
if ! command -v "${command[0]}" >/dev/null 2>&1; then
    echo "${command[0]} is not installed" >&2
    exit 77
fi

failed=0
for file in "$@"; do
    output=$("${command[@]}" "$file" 2>&1)
    status=$?
    if [ $status -ne 0 ] || { [ "$mode" = quiet ] && [ -n "$output" ]; } ||
        { [ "$mode" = tags ] && grep -q '^[EWP]: ' <<<"$output"; }; then
        echo "$file: ${command[*]} exits $status:"
        echo "$output"
        failed=1
    fi
done
exit $failed
