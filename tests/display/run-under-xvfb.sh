#!/usr/bin/env bash
# Runs one command on an X server of its own (Xvfb, first free display from :90 up) under the
# openbox window manager, then tears both down and exits with the command's status.
#
#   tests/display/run-under-xvfb.sh build/stage4/Lorvan4
#   tests/display/run-under-xvfb.sh sh -c 'build/stage4/Lorvan4 & sleep 2;
#       import -window root /tmp/lorvan4.png; wmctrl -c MVC_Lorvanmischer; wait'
#
# The command gets DISPLAY and QT_QPA_PLATFORM=xcb. Exit status 77 means the X tools are missing
# (Debian packages: xvfb openbox x11-utils).
set -u

for tool in Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing (apt-get install xvfb openbox x11-utils)" >&2
        exit 77
    fi
done
if [ $# -lt 1 ]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

scratch=$(mktemp -d)
server=""
wm=""
stop() {
    local pid
    for pid in $wm $server; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Xvfb writes its display number to -displayfd once it takes clients; a server that finds the
# number taken meanwhile exits, and the next number is tried.
display=""
for n in $(seq 90 130); do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
        continue
    fi
    : >"$scratch/displayfd"
    Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset -displayfd 3 \
        3>"$scratch/displayfd" 2>>"$scratch/Xvfb.log" &
    server=$!
    for _ in $(seq 100); do
        grep -q . "$scratch/displayfd" && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    if [ "$(tr -d '[:space:]' <"$scratch/displayfd")" = "$n" ]; then
        display=":$n"
        break
    fi
    kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    server=""
done
if [ -z "$display" ]; then
    echo "$0: no Xvfb could start on :90..:130" >&2
    tail -n 5 "$scratch/Xvfb.log" >&2
    exit 1
fi

# openbox with its packaged configuration only; it manages the screen once it has set the
# supporting-WM window.
DISPLAY=$display XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if ! kill -0 "$wm" 2>/dev/null; then
        echo "$0: openbox failed:" >&2
        cat "$scratch/openbox.log" >&2
        exit 1
    fi
    sleep 0.1
done

echo "$0: running on DISPLAY=$display with openbox" >&2
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@"
