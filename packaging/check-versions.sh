#!/usr/bin/env bash
# check-versions.sh VERSION SOURCE METAINFO --man PAGE... --programs PROGRAM...
# The project's version VERSION is the newest release everywhere it is told: CHANGELOG.md,
# debian/changelog, the metainfo's newest <release>, each man page's title line, and each
# program's answer to --version ("Lorvan0 VERSION", exit 0).
set -u
version=$1 source=$2 metainfo=$3
shift 3
pages=() programs=() list=
for argument in "$@"; do
    case "$argument" in
        --man) list=pages ;;
        --programs) list=programs ;;
        *) if [ "$list" = pages ]; then pages+=("$argument"); else programs+=("$argument"); fi ;;
    esac
done

failed=0
expect() { # WHERE FOUND
    if [ "$2" != "$version" ]; then
        echo "$1 says \"$2\", the project's version is $version"
        failed=1
    fi
}

expect CHANGELOG.md "$(sed -n 's/^## \([^ ]*\) (.*/\1/p' "$source/CHANGELOG.md" | head -n 1)"
expect debian/changelog "$(sed -n '1s/^lorvan (\([^)]*\)).*/\1/p' "$source/debian/changelog")"
expect "the metainfo's newest release" \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)"
for page in "${pages[@]}"; do
    expect "$(basename "$page")" "$(sed -n 's/^\.TH [^"]*"Lorvan \([^"]*\)".*/\1/p' "$page")"
done
# What Qt itself says on the error output is no concern here; it is shown when the answer fails.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for program in "${programs[@]}"; do
    name=$(basename "$program")
    output=$("$program" --version 2>"$errors")
    status=$?
    if [ $status -ne 0 ] || [ "$output" != "$name $version" ]; then
        echo "$name --version exits $status and prints \"$output\", not \"$name $version\""
        cat "$errors"
        failed=1
    fi
done
exit $failed
