#!/usr/bin/env bash
# check-package.sh SOURCE FOLDER VERSION: makes the source and binary packages as
# docs/installing.md says (scripts/package.sh), without their tests, which this test run holds
# already, then checks that the build prints no compiler warning and that lintian --pedantic
# finds no error, warning or pedantic tag in the source package or the binary packages.
# Exits 77, which the test takes as skipped, where lintian, dpkg-dev or the Build-Depends are
# missing (a test does not install them).
set -u
source=$1 folder=$2 version=$3
for tool in lintian dpkg-buildpackage dh; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed"
        exit 77
    fi
done
if ! missing=$(cd "$source" && dpkg-checkbuilddeps 2>&1); then
    echo "$missing"
    exit 77
fi

# At most six jobs, which leaves room for the tests that run beside this one.
jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6
output=$(DEB_BUILD_OPTIONS="nocheck parallel=$jobs" "$source/scripts/package.sh" "$folder" 2>&1)
status=$?
if [ $status -ne 0 ] || grep -i 'warning:' <<<"$output" | grep -v '^dpkg-' | grep -q .; then
    echo "scripts/package.sh exits $status and prints:"
    echo "$output"
    exit 1
fi

changes="$folder/lorvan_${version}_$(dpkg --print-architecture).changes"
if [ ! -f "$changes" ]; then
    echo "scripts/package.sh made no $changes"
    exit 1
fi
# Info tags are shown but pass; overrides are shown with their reasons.
tags=$(lintian --pedantic --display-info --show-overrides "$changes" 2>/dev/null)
echo "lintian --pedantic $(basename "$changes"):"
echo "${tags:-(no tags)}"
! grep -q '^[EWP]: ' <<<"$tags"
