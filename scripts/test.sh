#!/usr/bin/env bash
# Builds everything and runs every test. Window tests need no display; the real-display test
# starts its own X server.
source "$(dirname "$0")/setup.sh"

lorvan_build
ctest --test-dir "$LORVAN_BUILD" --output-on-failure -j "$(nproc)" "$@"
