#!/usr/bin/env bash
# Makes the Debian source package and the binary package from this checkout:
#   scripts/package.sh [FOLDER]     (default build-package/)
# The files that git holds (committed or new, not ignored) go into FOLDER/lorvan-VERSION, which
# dpkg-buildpackage builds; the packages land in FOLDER. Installs what building them needs
# (dpkg-dev and the Build-Depends) where it can. DEB_BUILD_OPTIONS=nocheck leaves the tests out.
# The files' times in the packages are those of the newest debian/changelog entry
# (SOURCE_DATE_EPOCH, dpkg's own rule), so two builds of one commit give the same bytes.
source "$(dirname "$0")/setup.sh"

[ $# -le 1 ] || { echo "usage: $0 [FOLDER]" >&2; exit 2; }
out="$(mkdir -p "${1:-$LORVAN_ROOT/build-package}" && cd "${1:-$LORVAN_ROOT/build-package}" && pwd)"
version="$(sed -n '1s/^lorvan (\([^)]*\)).*/\1/p' "$LORVAN_ROOT/debian/changelog")"
tree="$out/lorvan-$version"

lorvan_install_missing dpkg-dev

rm -rf "$tree"
mkdir -p "$tree"
# What git tracks, with the changes in the work tree; outside git (an unpacked source package),
# all but .git and every folder that holds a CMakeCache.txt, whatever it is called.
top="$(git -C "$LORVAN_ROOT" rev-parse --show-toplevel 2>/dev/null || true)"
if [ "$top" = "$(realpath "$LORVAN_ROOT")" ]; then
    # Files deleted from the work tree but not yet from git are left out.
    (cd "$LORVAN_ROOT" && git ls-files -z |
        while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -xf - -C "$tree"
else
    (cd "$LORVAN_ROOT" && find . -name .git -prune -o -type d -exec test -e '{}/CMakeCache.txt' \; \
        -prune -o \( -type f -o -type l \) -print0 | tar --null --no-recursion -T - -cf -) |
        tar -xf - -C "$tree"
fi

if ! (cd "$tree" && dpkg-checkbuilddeps >/dev/null 2>&1); then
    lorvan_install_build_deps "$tree"
fi
rm -f "$out"/lorvan_"$version"[._]*
# As many jobs as cores, unless DEB_BUILD_OPTIONS says how many (parallel=N).
jobs=()
[[ " ${DEB_BUILD_OPTIONS:-} " == *" parallel="* ]] || jobs=(-j"$(nproc)")
(cd "$tree" && dpkg-buildpackage -us -uc "${jobs[@]}")
echo "Made in $out:"
(cd "$out" && ls lorvan_"$version"[._]* lorvan-dbgsym_"$version"_* 2>/dev/null)
