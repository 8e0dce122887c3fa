#!/usr/bin/env bash
# Builds the programs and starts one of them: scripts/run.sh [0-4] (default 0).
source "$(dirname "$0")/setup.sh"

usage() {
    echo "usage: $0 [0|1|2|3|4]" >&2
    exit 2
}
[ $# -le 1 ] || usage
stage="${1-0}"
case "$stage" in
    [0-4]) ;;
    *) usage ;;
esac

lorvan_install_missing "${LORVAN_PACKAGES[@]}"
lorvan_configure "$LORVAN_BUILD"
cmake --build "$LORVAN_BUILD" --target "Lorvan$stage"
exec "$LORVAN_BUILD/stage$stage/Lorvan$stage"
