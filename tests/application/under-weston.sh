#!/usr/bin/env bash
# under-weston.sh PROGRAM [ARGUMENT...]: runs PROGRAM on Qt's Wayland platform in a headless
# weston of its own. Exits 77, which the test takes as skipped, where weston or Qt's Wayland
# plugin is missing.
set -u
if ! command -v weston >/dev/null 2>&1; then
    echo "weston is not installed"
    exit 77
fi
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR="$runtime"
log="$runtime/program.log"
weston --backend=headless-backend.so --socket=lorvan-test --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston=$!
# shellcheck disable=SC2317 # called by the EXIT trap
cleanup() {
    kill "$weston" 2>/dev/null
    wait "$weston" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
# weston makes its socket once it takes clients. Generous: a busy machine makes it slow, and only a
# weston that has hung takes a minute.
limit=60
deadline=$((SECONDS + limit))
while [ ! -S "$runtime/lorvan-test" ] && [ $SECONDS -lt $deadline ]; do
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/lorvan-test" ]; then
    if kill -0 "$weston" 2>/dev/null; then
        echo "weston made no socket $runtime/lorvan-test within $limit s; its log:"
    else
        echo "weston ended before it made its socket $runtime/lorvan-test; its log:"
    fi
    cat "$runtime/weston.log"
    exit 1
fi

WAYLAND_DISPLAY=lorvan-test QT_QPA_PLATFORM=wayland "$@" >"$log" 2>&1
status=$?
cat "$log"
if [ $status -ne 0 ] && grep -q 'Could not find the Qt platform plugin "wayland"' "$log"; then
    echo "Qt's Wayland platform plugin is not installed (qt6-wayland)"
    exit 77
fi
exit $status
