#!/usr/bin/env bash
# The lesson's files, as the build lists them, hold the lesson and nothing for the tools that
# watch it: no trace call or include, no probe, no function name passed on for a watcher.
set -euo pipefail
list="$1"
[ -s "$list" ] || { echo "no lesson files listed in $list"; exit 1; }
found=0
while IFS= read -r file; do
    [ -n "$file" ] || continue
    if grep -n -i -E '(^|[^[:alnum:]_])(trace[a-z]*|tracing|watch|probe)([^[:alnum:]_]|$)|__func__|lorvan\.mvc' "$file"; then
        echo "^ in $file: a line for the tools that watch the lesson"
        found=1
    fi
done <"$list"
exit "$found"
