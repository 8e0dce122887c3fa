#!/usr/bin/env bash
# check-package.sh SOURCE BUILD GENERATOR VERSION: makes the Debian package as the README says,
# a Release build without tests from scratch in BUILD and `cpack -G DEB`, then checks that the
# build prints no warning and that lintian --pedantic finds no error, warning or pedantic tag.
# Exits 77, which the test takes as skipped, where lintian or dpkg-dev is missing.
set -u
source=$1 build=$2 generator=$3 version=$4
for tool in lintian dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed"
        exit 77
    fi
done

cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    >/dev/null || exit 1
# From scratch, so that every file is compiled and would show its warnings; eight jobs leave
# room for the tests that run beside this one.
output=$(cmake --build "$build" --clean-first --parallel 8 2>&1)
status=$?
if [ $status -ne 0 ] || grep -qi 'warning' <<<"$output"; then
    echo "The Release build exits $status and prints:"
    echo "$output"
    exit 1
fi

package="$build/lorvan_$version-1_$(dpkg --print-architecture).deb"
rm -f "$package"
(cd "$build" && cpack -G DEB >/dev/null) || exit 1
if [ ! -f "$package" ]; then
    echo "cpack made no $package"
    exit 1
fi

# Info tags are shown but pass; overrides are shown with their reasons.
tags=$(lintian --pedantic --display-info --show-overrides "$package" 2>/dev/null)
echo "lintian --pedantic $(basename "$package"):"
echo "${tags:-(no tags)}"
! grep -q '^[EWP]: ' <<<"$tags"
