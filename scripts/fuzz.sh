#!/usr/bin/env bash
# Builds the libFuzzer target of the text-to-integer conversion with clang in build-fuzz/ and runs
# it on a scratch copy of the seed corpus, with the dictionary. Any finding ends the run with a
# non-zero exit status and leaves the input in build-fuzz/artifacts/; to replay it, run
# build-fuzz/fuzz/fuzz_conversions with that file as its argument.
#
#   scripts/fuzz.sh                      run until interrupted
#   scripts/fuzz.sh --time 300           run for 300 seconds (or LORVAN_FUZZ_TIME=300)
#   scripts/fuzz.sh --runs 200000        run a fixed number of inputs
#   scripts/fuzz.sh --if-available ...   skip, with exit status 0, when clang or its fuzzer runtime is missing
#   scripts/fuzz.sh ... -- -jobs=4       pass the rest to libFuzzer
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LORVAN_BUILD_FUZZ:-$root/build-fuzz}"
time="${LORVAN_FUZZ_TIME:-}"
runs=""
if_available=0
extra=()

usage() {
    sed -n '7,11s/^#   //p' "$0" >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
        --runs) [ $# -ge 2 ] || usage; runs="$2"; shift 2 ;;
        --time) [ $# -ge 2 ] || usage; time="$2"; shift 2 ;;
        --if-available) if_available=1; shift ;;
        --) shift; extra=("$@"); break ;;
        *) usage ;;
    esac
done

missing() {
    if [ "$if_available" -eq 1 ]; then
        echo "fuzz: $1; skipped"
        exit 0
    fi
    echo "fuzz: $1 (Debian 13: apt-get install clang libclang-rt-dev; Debian 12: clang-16 libclang-rt-16-dev)" >&2
    exit 1
}

# The conversion reports where it was called from with std::source_location, which GCC's
# library gives clang only from clang 15 on (Debian 12's clang is 14); and the fuzzer runtime
# comes in a package of its own. A trivial target with both shows whether a clang can build
# this one: the plain clang++ first, then each clang++-N that is installed, newest first.
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' '#include <source_location>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t)' \
    '{ return int(std::source_location::current().line()) * 0; }' \
    >"$probe/probe.cpp"
cxx=""
tried=()
for candidate in clang++ $(compgen -c clang++- | grep -E '^clang\+\+-[0-9]+$' | sort -t- -k2 -rn -u); do
    command -v "$candidate" >/dev/null 2>&1 || continue
    tried+=("$candidate")
    if "$candidate" -std=c++20 -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" \
        -o "$probe/probe" >/dev/null 2>&1; then
        cxx="$candidate"
        break
    fi
done
rm -rf "$probe"
trap - EXIT
if [ ${#tried[@]} -eq 0 ]; then
    missing "clang is not installed"
elif [ -z "$cxx" ]; then
    missing "no clang here (${tried[*]}) links a libFuzzer target that uses std::source_location (clang 15 or later and its libclang-rt-N-dev needed)"
fi
cc="${cxx/clang++/clang}"
command -v "$cc" >/dev/null 2>&1 || missing "$cxx has no $cc beside it"

# A build folder configured with another clang is configured afresh.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$(command -v "$cxx")" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    # BUILD_TESTING only matters once the project honours it; the fuzzer needs no tests.
    CC="$(command -v "$cc")" CXX="$(command -v "$cxx")" \
        cmake -S "$root" -B "$build" "${generator[@]}" --no-warn-unused-cli \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVAN_FUZZ=ON -DBUILD_TESTING=OFF
fi
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$build" --target fuzz_conversions -j "$jobs"

# libFuzzer adds what it finds to its corpus folder: a scratch copy keeps the committed seeds as they are.
corpus="$build/corpus"
mkdir -p "$corpus" "$build/artifacts"
cp -- "$root"/fuzz/corpus/* "$corpus"/

options=(
    -dict="$root/fuzz/conversions.dict"
    -artifact_prefix="$build/artifacts/"
    -timeout=10
    -print_final_stats=1
)
[ -n "$runs" ] && options+=(-runs="$runs")
[ -n "$time" ] && options+=(-max_total_time="$time")

exec "$build/fuzz/fuzz_conversions" "${options[@]}" "${extra[@]}" "$corpus" </dev/null
