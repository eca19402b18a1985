# SPDX-License-Identifier: MIT
# Shared by .ci/run and its step scripts, sourced from the repository's
# root: the scratch directory, the foreign machines and how to run their
# programs, the Debian package build and lintian.
set -euo pipefail
repo=$PWD
scratch=${FEUMAT_CI_SCRATCH:?set by .ci/run}
# Foreign Linux architectures, besides the machine's amd64. The first four
# are packaged on this machine; armel and s390x, whose libc6 cannot be
# installed beside this machine's, in a clean Debian 12 root, and riscv64,
# no Debian 12 architecture, in the Debian 13 root.
host_arches=(arm64 armhf i386 ppc64el)
root_arches=(armel s390x riscv64)
arches=("${host_arches[@]}" "${root_arches[@]}")

triple() {  # arch -> its GNU triple, as in cmake/toolchain-TRIPLE.cmake
    case $1 in
        arm64) echo aarch64-linux-gnu ;;
        armhf) echo arm-linux-gnueabihf ;;
        armel) echo arm-linux-gnueabi ;;
        i386) echo i686-linux-gnu ;;
        ppc64el) echo powerpc64le-linux-gnu ;;
        *) echo "$1-linux-gnu" ;;
    esac
}
emulator() {  # arch -> the qemu command line that runs its programs (see cmake/cross.cmake)
    local qemu
    case $1 in
        arm64) qemu=qemu-aarch64 ;;
        armhf) qemu=qemu-arm ;;
        armel) qemu="qemu-arm -cpu arm926" ;;
        ppc64el) qemu=qemu-ppc64le ;;
        *) qemu=qemu-$1 ;;
    esac
    echo "$qemu -L /usr/$(triple "$1") -E LD_LIBRARY_PATH=/usr/$(triple "$1")/lib"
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
