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
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
