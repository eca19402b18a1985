# SPDX-License-Identifier: MIT
# Shared by .ci/run and its step scripts, sourced from the repository's
# root: the scratch directory, the foreign machines and how to run their
# programs, the Debian package build and lintian.
set -euo pipefail
repo=$PWD
scratch=${FEUMAT_CI_SCRATCH:?set by .ci/run}
arches=(arm64 armhf i386)  # foreign Linux architectures, besides the machine's amd64

emulator() {  # arch -> the qemu command line that runs its programs
    case $1 in
        arm64) echo "qemu-aarch64 -L /usr/aarch64-linux-gnu" ;;
        armhf) echo "qemu-arm -L /usr/arm-linux-gnueabihf" ;;
        i386) echo "qemu-i386 -L /usr/i686-linux-gnu" ;;
    esac
}
# Windows programs run under Wine as the toolchain file runs them (see
# there), with a prefix and one persistent server of CI's own (.ci/wine.sh
# starts and stops them).
export WINEPREFIX=$scratch/wine WINEDEBUG=-all
wine="env WINEDEBUG=-all setarch -R /usr/lib/wine/wine64"

build_deb() {  # directory umask [dpkg-buildpackage options]: from a clean clone
    (
        umask "$2"
        mkdir -p "$1"
        git clone -q "$repo" "$1/feumat"
        cd "$1/feumat"
        dpkg-buildpackage "${@:3}" -us -uc -b >"$1/build.log" 2>&1 || { tail -50 "$1/build.log"; exit 1; }
    )
}
lint_options=(--pedantic --info --display-info --fail-on error,warning,info,pedantic)
lint() { lintian "${lint_options[@]}" "$@"; }
