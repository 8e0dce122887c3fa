#!/usr/bin/env bash
# Builds everything and runs every test: once in build/, then once more in build-asan/ with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, where the leak check of all
# five programs joins in. Between the two, it fuzzes the text-to-integer conversion for a fixed
# number of inputs.
# Window tests need no display; the real-display tests start their own X server.
source "$(dirname "$0")/setup.sh"

# Besides what building needs: the X server, window manager and X tools that the real-display
# test drives, with the X client library through which it sees the window manager's hold on the
# keyboard, the screen reader with its speech server, accessibility bus and D-Bus for the
# screen-reader test, the validators of the desktop entries, metainfo (both AppStream tools) and
# man pages, and clang with its fuzzer runtime for the conversion's fuzz target; then what builds
# and checks the package (dpkg-dev, debhelper, build-essential, lintian, reuse, GTK's image
# loader with its SVG loader) and the Wayland compositor and Qt platform of the Wayland test;
# python3 and patch apply the exercises' solutions in a scratch copy; shellcheck and flake8 lint
# the shell scripts and Python files.
LORVAN_TEST_PACKAGES=(
    xvfb xauth openbox xdotool wmctrl x11-utils imagemagick libxcb1-dev
    orca speech-dispatcher at-spi2-core python3-pyatspi dbus
    desktop-file-utils appstream appstream-util groff-base
    clang libclang-rt-dev
    lintian dpkg-dev debhelper build-essential reuse
    python3-gi gir1.2-gdkpixbuf-2.0 librsvg2-common
    weston qt6-wayland
    python3 patch
    shellcheck flake8
)
lorvan_install_missing "${LORVAN_PACKAGES[@]}" "${LORVAN_TEST_PACKAGES[@]}"

jobs="$(nproc)"
# The random-event test draws from fixed seeds and one of the day, said here for a replay.
export LORVAN_DAY_SEED="${LORVAN_DAY_SEED:-$(date +%Y%m%d)}"
echo "Random-event seeds: 1, 2, 3 and the day's $LORVAN_DAY_SEED"
lorvan_build "$LORVAN_BUILD"
ctest --test-dir "$LORVAN_BUILD" --output-on-failure -j "$jobs" "$@"

# The conversion against an independent reader of the number rules, for a fixed number of
# inputs; skipped where clang's fuzzer runtime is missing.
"$LORVAN_ROOT/scripts/fuzz.sh" --if-available --runs 200000

lorvan_build "$LORVAN_BUILD_SANITIZED" -DLORVAN_SANITIZE=ON
ctest --test-dir "$LORVAN_BUILD_SANITIZED" --output-on-failure -j "$jobs" "$@"
