#!/usr/bin/env bash
# Proves that two builds of one commit give the same bytes:
#   scripts/reproducible.sh [COMMIT]      (default HEAD)
# Clones the commit twice, into two folders of different names and depths under
# build-reproducible/, builds each with scripts/package.sh, one after the other (so at
# different times, from checkouts of different times), and compares the SHA-256 sums of the
# source package (.dsc, .tar.xz) and the binary packages. Without DEB_BUILD_OPTIONS the builds
# leave their tests out (nocheck), which changes no byte of the packages. Exits 1 when any
# differs; the .buildinfo and .changes files, which record the build's date and machine, are not
# compared.
source "$(dirname "$0")/setup.sh"

[ $# -le 1 ] || { echo "usage: $0 [COMMIT]" >&2; exit 2; }
commit="$(git -C "$LORVAN_ROOT" rev-parse --verify "${1:-HEAD}^{commit}")"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS-nocheck}"
scratch="$LORVAN_ROOT/build-reproducible"
rm -rf "$scratch"
first="$scratch/first" second="$scratch/second/another/depth"

for clone in "$first" "$second"; do
    git clone -q --no-checkout "$LORVAN_ROOT" "$clone/lorvan"
    git -C "$clone/lorvan" checkout -q "$commit"
    echo "Building $commit in $clone ($(date -u +%H:%M:%S) UTC)"
    "$clone/lorvan/scripts/package.sh" "$clone/out" >"$clone/build.log" 2>&1 || {
        echo "scripts/package.sh failed in $clone; see $clone/build.log" >&2
        exit 1
    }
done

sums() { (cd "$1/out" && sha256sum -- *.dsc *.tar.* *.deb | sort -k 2); }
sums "$first" >"$scratch/first.sha256"
sums "$second" >"$scratch/second.sha256"
cat "$scratch/first.sha256"
if ! diff -u "$scratch/first.sha256" "$scratch/second.sha256"; then
    echo "The two builds differ; diffoscope compares two files in depth." >&2
    exit 1
fi
echo "Both builds of $commit give the same $(wc -l <"$scratch/first.sha256") files, byte for byte."
