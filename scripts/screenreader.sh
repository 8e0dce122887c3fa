#!/usr/bin/env bash
# Shows what a screen reader reads of a program: starts it on an X server of its own (Xvfb) with
# Qt's accessibility bridge on, reads its accessibility tree over AT-SPI and acts on it as
# assistive technology does, printing what a screen reader is told meanwhile.
#
#   scripts/screenreader.sh STAGE [ACTION...]      (default action: tree)
#   e.g. scripts/screenreader.sh 4 tree press:MVC_Lorvanmischer/übergeben \
#            value:MVC_Farbaddierer/rot=100 tree
#
# The actions are those of scripts/screenreader.py. Needs a build in build/ (scripts/run.sh or
# scripts/test.sh make one) and the Debian packages xvfb, dbus, at-spi2-core, python3-pyatspi.
# LORVAN_DISPLAYS (a number or a range such as 140-180) says which X displays it may take.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LORVAN_BUILD:-$root/build}"
stage="${1:?usage: $0 STAGE [ACTION...]}"
shift
[ $# -gt 0 ] || set -- tree
program="$build/stage$stage/Lorvan$stage"
[ -x "$program" ] || { echo "no $program; build first" >&2; exit 1; }
bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session "$bus_launcher"; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
# The system Python has the AT-SPI bindings; another python3 on PATH may not.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi" >&2; exit 1; }

# An X server on the first free display of LORVAN_DISPLAYS (a number or a range such as 140-180),
# or on any free one when it is unset; -displayfd tells the number once the server is ready.
candidates=()
if [ -n "${LORVAN_DISPLAYS:-}" ]; then
    range='^[[:space:]]*([0-9]{1,4})[[:space:]]*(-[[:space:]]*([0-9]{1,4}))?[[:space:]]*$'
    [[ "$LORVAN_DISPLAYS" =~ $range ]] || {
        echo "LORVAN_DISPLAYS is \"$LORVAN_DISPLAYS\"; give a display number or a range such as 140-180" >&2
        exit 1
    }
    for ((n = BASH_REMATCH[1]; n <= ${BASH_REMATCH[3]:-${BASH_REMATCH[1]}}; n++)); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || candidates+=(":$n")
    done
    [ ${#candidates[@]} -gt 0 ] || { echo "no free X display in LORVAN_DISPLAYS=$LORVAN_DISPLAYS" >&2; exit 1; }
else
    candidates=("")
fi
display=""
for candidate in "${candidates[@]}"; do
    exec 3< <(exec Xvfb ${candidate:+"$candidate"} -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
    xvfb=$!
    read -r -t 60 display <&3 || display=""
    # A server that found its number taken meanwhile ends without telling it.
    if [ -n "$display" ] && { [ -z "$candidate" ] || [ ":$display" = "$candidate" ]; }; then
        break
    fi
    kill $xvfb 2>/dev/null || true
    display=""
done
[ -n "$display" ] || { echo "no Xvfb started on ${candidates[*]:-a free display}" >&2; exit 1; }
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=":$display"

# The program asks for the accessibility bus as it starts: wait until the bus launcher answers on
# the session bus (not started on demand, since ours is on its way).
LORVAN_WAIT_BUS="$(cat <<'EOF'
import sys, time
from gi.repository import Gio, GLib
end = time.monotonic() + 60
while True:
    try:
        Gio.bus_get_sync(Gio.BusType.SESSION, None).call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
        break
    except GLib.Error:
        if time.monotonic() > end:
            sys.exit("the accessibility bus did not answer in 60 s")
        time.sleep(0.1)
EOF
)"
export LORVAN_WAIT_BUS

# shellcheck disable=SC2016 # the inner script expands its own arguments, not this one
dbus-run-session -- bash -c '
    "$0" --launch-immediately >/dev/null 2>&1 &
    /usr/bin/python3 -c "$LORVAN_WAIT_BUS" || exit 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >/dev/null 2>&1 &
    program=$!
    shift
    /usr/bin/python3 "$@"
    kill $program
' "$bus_launcher" "$program" "$root/scripts/screenreader.py" "Lorvan$stage" "$@" \
    2> >(grep -v "dbus-daemon\[" >&2)
