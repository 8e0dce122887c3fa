#!/usr/bin/env bash
# check-package-rows.sh COMPILER BUILD FOLDER VERSION PLUGINS: unpacks the binary package of
# VERSION that FOLDER holds (check-package.sh makes it) into a scratch root, without its debug
# symbols, and checks that each installed program, stripped as the package holds it, lists the
# same Ereignisweg rows (names, values, files and lines) for the README's action as the build
# tree's program in BUILD. The rows are printed by the plugin in PLUGINS/stageN
# (rows/rowsplugin.cpp), which each program loads by itself. Exits 77, which the test takes as
# skipped, where dpkg-deb or the package is missing, or where COMPILER, the build tree's, is not
# GCC, with which Debian builds the package: Clang runs the arguments of a call in another
# order, and their reads with them.
set -u
compiler=$1 build=$2 folder=$3 version=$4 plugins=$5
if [ "$compiler" != GNU ]; then
    echo "the build tree is $compiler's, the package GCC's"
    exit 77
fi
if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "dpkg-deb is not installed"
    exit 77
fi
package="$folder/lorvan_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$package" ]; then
    echo "no package $package"
    exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root" || exit 1

rows() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$1" \
        QT_QPA_GENERIC_PLUGINS=lorvanrows "$2" 2>/dev/null | sed -n 's/^row: //p'
}

status=0
for stage in 0 1 2 3 4; do
    program="$root/usr/bin/Lorvan$stage"
    sections=$(readelf -S --wide "$program")
    if ! grep -q ' \.lorvan_lesson ' <<<"$sections" || grep -q ' \.debug_info ' <<<"$sections"; then
        echo "Lorvan$stage in the package is not a stripped program with its lesson map:"
        echo "$sections"
        status=1
        continue
    fi
    tree=$(rows "$plugins/stage$stage" "$build/stage$stage/Lorvan$stage")
    installed=$(rows "$plugins/stage$stage" "$program")
    count=$(grep -c . <<<"$tree")
    # The program's start and the action: a few rows at least, each with its place.
    if [ "$count" -lt 5 ] || ! grep -q '\.cpp:[0-9]' <<<"$tree"; then
        echo "Lorvan$stage of the build tree lists only:"
        echo "$tree"
        status=1
    elif ! diff <(echo "$tree") <(echo "$installed"); then
        echo "Lorvan$stage: the installed program's rows (>) differ from the build tree's (<)"
        status=1
    else
        echo "Lorvan$stage: the same $count rows"
    fi
done
exit $status
