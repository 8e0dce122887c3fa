# Sourced by run.sh and test.sh: installs the Debian packages the project needs when any is
# missing, then configures and builds in build/. Quick when nothing is missing.

set -euo pipefail

LORVAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LORVAN_BUILD="${LORVAN_BUILD:-$LORVAN_ROOT/build}"
LORVAN_BUILD_SANITIZED="${LORVAN_BUILD_SANITIZED:-$LORVAN_ROOT/build-asan}"

# Build tools, Qt 6 Widgets and Test, fonts close to the designed faces, and the X server,
# window manager and X tools that the real-display test drives.
LORVAN_PACKAGES=(
    cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins
    fonts-dejavu-core fonts-liberation2
    xvfb xauth openbox xdotool wmctrl x11-utils imagemagick
)

lorvan_install_missing() {
    local missing=()
    local pkg
    for pkg in "${LORVAN_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "error: not root and no sudo; install these packages first: ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# lorvan_configure DIR [CMAKE_OPTION...]: configures DIR the first time only.
lorvan_configure() {
    local dir="$1"
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$LORVAN_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    fi
}

# lorvan_build DIR [CMAKE_OPTION...]: configures DIR if needed, then builds what changed.
lorvan_build() {
    lorvan_configure "$@"
    cmake --build "$1"
}

lorvan_install_missing
