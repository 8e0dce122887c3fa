# shellcheck shell=bash
# Sourced by run.sh and test.sh: installs the Debian packages that are missing from the lists
# they pass, then configures and builds in build/. Quick when nothing is missing: no apt-get.

set -euo pipefail

LORVAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LORVAN_BUILD="${LORVAN_BUILD:-$LORVAN_ROOT/build}"
LORVAN_BUILD_SANITIZED="${LORVAN_BUILD_SANITIZED:-$LORVAN_ROOT/build-asan}"

# The Liberation 2 faces are fonts-liberation2 up to Debian 12; from Debian 13 on they are
# fonts-liberation itself, and fonts-liberation2 only a transitional dummy.
# Asks apt only when no Liberation 2 is installed yet, since that takes a second.
lorvan_liberation_package() {
    local version
    version="$(dpkg-query -W -f='${Version}' fonts-liberation 2>/dev/null || true)"
    if ! { [ -n "$version" ] && dpkg --compare-versions "$version" ge 1:2; } &&
        ! dpkg-query -W -f='${db:Status-Status}' fonts-liberation2 2>/dev/null | grep -qx installed; then
        version="$(apt-cache show --no-all-versions fonts-liberation 2>/dev/null |
            sed -n 's/^Version: //p' | head -n 1)"
    fi
    if [ -n "$version" ] && dpkg --compare-versions "$version" ge 1:2; then
        echo fonts-liberation
    else
        echo fonts-liberation2
    fi
}

# What building and running a program needs: build tools, Qt 6 Widgets with its platform
# plugins, elfutils' libdw for the lesson map written at build time, and fonts close to the
# designed faces.
# shellcheck disable=SC2034 # read by the scripts that source this one
LORVAN_PACKAGES=(
    cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libdw-dev
    fonts-dejavu-core "$(lorvan_liberation_package)"
)

# The command that shows a package is there where no package database can be asked.
declare -A LORVAN_PACKAGE_COMMANDS=(
    [cmake]=cmake [ninja-build]=ninja [g++]=g++
    [xvfb]=Xvfb [xauth]=xauth [openbox]=openbox [xdotool]=xdotool [wmctrl]=wmctrl
    [x11-utils]=xprop [imagemagick]=import
    [desktop-file-utils]=desktop-file-validate [appstream]=appstreamcli [groff-base]=groff
    [appstream-util]=appstream-util [debhelper]=dh
    [lintian]=lintian [dpkg-dev]=dpkg-buildpackage [reuse]=reuse [weston]=weston
    [orca]=orca [speech-dispatcher]=speech-dispatcher [dbus]=dbus-run-session
    [python3]=python3 [patch]=patch [shellcheck]=shellcheck [flake8]=flake8
)

lorvan_have() { command -v "$1" >/dev/null 2>&1; }

# lorvan_missing PACKAGE...: prints those not installed, one a line. Without dpkg it can only
# look for the packages' commands, so packages without one (Qt, fonts) are left to CMake.
lorvan_missing() {
    if lorvan_have dpkg-query; then
        local installed
        installed="$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)"
        local pkg
        for pkg in "$@"; do
            grep -qx "$pkg installed" <<<"$installed" || echo "$pkg"
        done
    else
        local pkg
        for pkg in "$@"; do
            local tool="${LORVAN_PACKAGE_COMMANDS[$pkg]:-}"
            [ -n "$tool" ] && ! lorvan_have "$tool" && echo "$pkg"
        done
        return 0
    fi
}

# The tools without which nothing builds; another compiler or make serve as well.
lorvan_missing_build_tools() {
    lorvan_have cmake || echo cmake
    lorvan_have c++ || lorvan_have g++ || lorvan_have clang++ || echo "a C++ compiler"
    lorvan_have ninja || lorvan_have make || echo "ninja or make"
}

# sudo that works without a password, or that may ask one of an administrator at a terminal.
lorvan_can_sudo() {
    lorvan_have sudo || return 1
    sudo -n true 2>/dev/null && return 0
    [ -t 0 ] && id -nG | grep -qwE 'sudo|wheel|admin'
}

# lorvan_install_missing PACKAGE...: installs those of PACKAGE that are missing. Where it cannot
# (not root and no sudo, or no apt-get), it says so in one line and goes on if the build tools
# are there; CMake then reports a missing Qt itself.
lorvan_install_missing() {
    local missing
    mapfile -t missing < <(lorvan_missing "$@")
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=() why=""
    if ! lorvan_have apt-get || ! lorvan_have dpkg-query; then
        why="no apt-get here"
    elif [ "$(id -u)" -ne 0 ]; then
        if lorvan_can_sudo; then
            sudo=(sudo)
        else
            why="not root and no sudo"
        fi
    fi
    if [ -n "$why" ]; then
        local tools
        mapfile -t tools < <(lorvan_missing_build_tools)
        if [ ${#tools[@]} -gt 0 ]; then
            echo "error: cannot build ($why to install ${missing[*]}): missing ${tools[*]}" >&2
            return 1
        fi
        echo "note: $why, so these packages stay missing: ${missing[*]}" >&2
        return 0
    fi

    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# lorvan_install_build_deps DIR: installs the Build-Depends of the source package in DIR, with
# apt choosing among alternatives; where it cannot, says so and fails.
lorvan_install_build_deps() {
    local sudo=()
    if ! lorvan_have apt-get; then
        echo "error: no apt-get here to install the Build-Depends of $1" >&2
        return 1
    elif [ "$(id -u)" -ne 0 ]; then
        lorvan_can_sudo || { echo "error: not root and no sudo to install the Build-Depends" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing the Build-Depends of the source package"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends "$1"
}

# lorvan_configure DIR [CMAKE_OPTION...]: configures DIR the first time only, with Ninja where it
# is installed and make otherwise.
lorvan_configure() {
    local dir="$1"
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        local generator="Unix Makefiles"
        lorvan_have ninja && generator=Ninja
        cmake -S "$LORVAN_ROOT" -B "$dir" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    fi
}

# lorvan_build DIR [CMAKE_OPTION...]: configures DIR if needed, then builds what changed.
lorvan_build() {
    lorvan_configure "$@"
    cmake --build "$1"
}
