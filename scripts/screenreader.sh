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

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
read -r display <&3
export DISPLAY=":$display"

dbus-run-session -- bash -c '
    "$0" --launch-immediately >/dev/null 2>&1 &
    sleep 1 # the accessibility bus must be there before the program asks for it
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >/dev/null 2>&1 &
    program=$!
    shift
    /usr/bin/python3 "$@"
    kill $program
' "$bus_launcher" "$program" "$root/scripts/screenreader.py" "Lorvan$stage" "$@" \
    2> >(grep -v "dbus-daemon\[" >&2)
