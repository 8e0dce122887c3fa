#!/usr/bin/env bash
# check-see-also.sh PAGE...: each page, LorvanN.1, rendered as man shows it, ends with SEE ALSO
# naming the other programs of the series in order, separated by commas. Exits 77, which the
# test takes as skipped, where groff is missing.
set -u
if ! command -v groff >/dev/null 2>&1; then
    echo "groff is not installed"
    exit 77
fi
programs=()
for page in "$@"; do
    programs+=("$(basename "$page" .1)")
done
failed=0
for page in "$@"; do
    self=$(basename "$page" .1)
    expected=""
    for program in "${programs[@]}"; do
        [ "$program" = "$self" ] || expected+="${expected:+, }$program(1)"
    done
    # The section's text up to the footer, on one line.
    found=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null |
        sed -n '/^SEE ALSO$/,/^[^ ]/{/^ /p}' | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
    if [ "$found" != "$expected" ]; then
        echo "$page: SEE ALSO reads \"$found\", expected \"$expected\""
        failed=1
    fi
done
exit $failed
