#!/usr/bin/env bash
# Builds everything with clang in build-clang/ and runs every test there, or those that the
# arguments choose for ctest (scripts/clang.sh -R 'tst_ereignisweg|tst_lessonmap|exercises').
# The lesson files are instrumented so that the Ereignisweg lists the rows that a GCC build
# lists. Not part of the test command; installs what it needs as scripts/test.sh does.
# LORVAN_CLANG and LORVAN_CLANGXX name other compilers (clang-16, clang++-16); they count when
# build-clang/ is configured, the first time.
source "$(dirname "$0")/setup.sh"

lorvan_install_missing "${LORVAN_PACKAGES[@]}" clang
build="${LORVAN_BUILD_CLANG:-$LORVAN_ROOT/build-clang}"
CC="${LORVAN_CLANG:-clang}" CXX="${LORVAN_CLANGXX:-clang++}" lorvan_build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" || exit 1

# The Ereignisweg's rows of the README's action, with their names and lines, against those of
# the GCC build where there is one; what a row read is sorted, since the two compilers run a
# call's arguments in opposite orders.
rows() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$1" \
        QT_QPA_GENERIC_PLUGINS=lorvanrows "$2" 2>/dev/null | sed -n 's/^row: //p' |
        while IFS= read -r row; do
            if [[ "$row" == *" – "* ]]; then
                head="${row%% – *}" rest="${row#* – }"
                values="${rest%%$'\t'*}" tail="${rest#*$'\t'}"
                sorted="$(printf '%s\n' "${values//, /$'\n'}" | LC_ALL=C sort | paste -sd '|' -)"
                row="$head – $sorted"$'\t'"$tail"
            fi
            echo "$row"
        done
}
if [ ! -f "$LORVAN_BUILD/CMakeCache.txt" ]; then
    echo "No GCC build in $LORVAN_BUILD to hold the rows to (scripts/test.sh makes one)"
else
    cmake --build "$LORVAN_BUILD" >/dev/null
    for stage in 0 1 2 3 4; do
        gcc="$(rows "$LORVAN_BUILD/packaging/rows/stage$stage" "$LORVAN_BUILD/stage$stage/Lorvan$stage")"
        clang="$(rows "$build/packaging/rows/stage$stage" "$build/stage$stage/Lorvan$stage")"
        if [ -z "$gcc" ] || ! diff <(echo "$gcc") <(echo "$clang"); then
            echo "Lorvan$stage: clang's rows (>) differ from GCC's (<)"
            exit 1
        fi
        echo "Lorvan$stage: the same $(grep -c . <<<"$gcc") rows as GCC's"
    done
fi
