#!/usr/bin/env bash
# check-counts.sh SOURCE BUILD SCRATCH: the test counts that the README and docs/*.md give are
# those of `ctest -N` in BUILD (the test command's first pass) and in a build of the same CMake
# lists with the sanitizers, configured in SCRATCH (not built: counting needs no programs).
# Every "N tests" the pages say must be one of the two, and docs/tests.md says both in its
# sentence "The first pass runs N tests, the sanitizer pass M.". Exits 77, which the test takes
# as skipped, where a missing tool left tests out of BUILD: the pages count a full build.
set -euo pipefail
source="$1" build="$2" scratch="$3"

left_out="$(cat "$build/tests-left-out.txt")"
if [ -n "$left_out" ]; then
    echo "this build leaves tests out for want of a tool: $left_out"
    exit 77
fi

count() { ctest --test-dir "$1" -N | sed -n 's/^Total Tests: //p'; }
first="$(count "$build")"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$source" -B "$scratch" "${generator[@]}" -DLORVAN_SANITIZE=ON >"$scratch.log" 2>&1 || {
    cat "$scratch.log"
    exit 1
}
sanitized="$(count "$scratch")"
echo "ctest -N: $first tests in the first pass, $sanitized in the sanitizer pass"

status=0
sentence="$(grep -oE 'The first pass runs [0-9]+ tests, the sanitizer pass [0-9]+\.' \
    "$source/docs/tests.md" || true)"
if [ "$sentence" != "The first pass runs $first tests, the sanitizer pass $sanitized." ]; then
    echo "docs/tests.md says \"${sentence:-nothing of the kind}\"; it should say" \
        "\"The first pass runs $first tests, the sanitizer pass $sanitized.\""
    status=1
fi
cd "$source"
while IFS=: read -r file line figure; do
    number="${figure%% *}"
    if [ "$number" != "$first" ] && [ "$number" != "$sanitized" ]; then
        echo "$file:$line says \"$figure\", which is neither count"
        status=1
    fi
done < <(grep -noE '\b[0-9][0-9,]* tests\b' README.md docs/*.md)
exit $status
