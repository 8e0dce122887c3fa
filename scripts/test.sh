#!/usr/bin/env bash
# Builds everything and runs every test: once in build/, then once more in build-asan/ with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, where the leak check of all
# five programs joins in.
# Window tests need no display; the real-display tests start their own X server.
source "$(dirname "$0")/setup.sh"

jobs="$(nproc)"
# The random-event test draws from fixed seeds and one of the day, said here for a replay.
export LORVAN_DAY_SEED="${LORVAN_DAY_SEED:-$(date +%Y%m%d)}"
echo "Random-event seeds: 1, 2, 3 and the day's $LORVAN_DAY_SEED"
lorvan_build "$LORVAN_BUILD"
ctest --test-dir "$LORVAN_BUILD" --output-on-failure -j "$jobs" "$@"

lorvan_build "$LORVAN_BUILD_SANITIZED" -DLORVAN_SANITIZE=ON
ctest --test-dir "$LORVAN_BUILD_SANITIZED" --output-on-failure -j "$jobs" "$@"
