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
# there), in the prefix that the windows workflow makes in its build tree;
# .ci/wine.sh starts and stops one persistent server in it for the later
# steps.
export WINEPREFIX=$repo/build-windows/wine WINEDEBUG=-all
wineserver=/usr/lib/wine/wineserver64
wine="env WINEDEBUG=-all setarch -R /usr/lib/wine/wine64"

build_deb() {  # directory umask dpkg-buildpackage-options...: from a clean clone, or again in it
    (
        umask "$2"
        mkdir -p "$1"
        [ -e "$1/feumat" ] || git clone -q "$repo" "$1/feumat"
        cd "$1/feumat"
        dpkg-buildpackage "${@:3}" -us -uc >>"$1/build.log" 2>&1 || { tail -50 "$1/build.log"; exit 1; }
    )
}
# Clean Debian roots made by mmdebstrap, from the Debian mirror that this
# machine's apt sources name, as Debian's build daemons build in.
debian_mirror() {
    apt-get indextargets --format '$(REPO_URI) $(CODENAME)' |
        awk '$1 ~ /\/debian\/?$/ && $2 !~ /-/ { print $1; exit }'
}
# What a command in a root gets of the environment, as on Debian's build
# daemons: these variables alone, nothing of the caller's (a TMPDIR of this
# machine does not exist in the root, a German LANGUAGE changes what tools
# print). build_in_root adds the build's own, such as DEB_BUILD_OPTIONS.
root_env=(env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8)
# in_root ROOT [unshare options] -- COMMAND: in the root, with /proc and /dev of its own.
in_root() {
    local root=$1 options=()
    shift
    while [ "$1" != -- ]; do options+=("$1"); shift; done
    shift
    unshare --mount --fork "${options[@]}" sh -c \
        'mount -t proc proc "$0/proc" && mount --rbind /dev "$0/dev" && exec chroot "$0" "$@"' \
        "$root" "${root_env[@]}" "$@"
}
as_builder=(setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder)
# cached_root NAME ROOT SUITE MIRROR KEY MMDEBSTRAP-OPTIONS...: in ROOT a
# fresh root, unpacked from a tarball that mmdebstrap made of SUITE from
# MIRROR with those options, as sbuild and pbuilder keep theirs, and
# brought up to date by apt; then the source package in /build, and the
# user builder. The tarball lives in ${XDG_CACHE_HOME:-~/.cache}/feumat-ci,
# named by NAME and a hash of the suite, KEY (what else it must hold, such
# as the build dependencies) and the options; it is made again when it is
# older than 7 days. It is written under a temporary name and renamed, one
# maker at a time (flock); one that does not unpack, or whose root fails
# its first command, is made again once.
cached_root() {
    local name=$1 root=$2 suite=$3 mirror=$4 key=$5
    shift 5
    local cache=${XDG_CACHE_HOME:-$HOME/.cache}/feumat-ci hash tarball made=no lock attempt
    mkdir -p "$cache"
    hash=$(printf '%s\n' "$suite" "$key" "$@" | sha256sum | cut -c1-16)
    tarball=$cache/$name-$hash.tar
    exec {lock}>"$cache/$name.lock"
    flock "$lock"
    for attempt in 1 2; do
        if [ "$attempt" = 2 ] || [ ! -s "$tarball" ] || [ -n "$(find "$tarball" -mmin +10080)" ]; then
            local part=$cache/.$name-$hash.$$.tar
            "${root_env[@]}" FEUMAT_SOURCE="$scratch/source" mmdebstrap "$@" "$suite" "$part" "$mirror" ||
                { rm -f "$part"; echo "$name: mmdebstrap failed"; return 1; }
            find "$cache" -maxdepth 1 -name "$name-*.tar" -delete  # older ones, of other contents
            mv -f "$part" "$tarball"
            made=yes
        fi
        rm -rf "$root" && mkdir -p "$root"
        if tar -C "$root" --numeric-owner -xpf "$tarball" >"$scratch/$name-root.log" 2>&1 &&
            in_root "$root" -- sh -c 'export DEBIAN_FRONTEND=noninteractive; apt-get update -qq && apt-get upgrade -y -qq' \
                >>"$scratch/$name-root.log" 2>&1; then
            break
        fi
        if [ "$attempt" = 2 ]; then
            echo "$name: the tarball made again fails too:"
            tail -5 "$scratch/$name-root.log"
            return 1
        fi
        echo "$name: $tarball does not unpack or its root fails its first command: made again"
    done
    exec {lock}>&-
    mkdir -p "$root/build"
    cp "$scratch/source/feumat_0.1.dsc" "$scratch/source/feumat_0.1.tar.xz" "$root/build/"
    chroot "$root" useradd --create-home builder
    chroot "$root" chown -R builder: /build
    echo "$name: root from $tarball ($(du -h "$tarball" | cut -f1)), $(( ($(date +%s) - $(stat -c %Y "$tarball")) / 60 )) min old," \
        "$([ $made = yes ] && echo "made in this run" || echo "from the cache")"
}
# build_in_root ROOT DIR COMMAND [variable=value ...]: the source package
# /build/feumat_0.1.dsc unpacked in /build/DIR and built there by COMMAND,
# as the user builder, without network; the log in scratch/DIR-build.log.
build_in_root() {
    local root=$1 dir=$2 command=$3 log=$scratch/$2-build.log
    shift 3
    in_root "$root" -- "${as_builder[@]}" sh -c \
        "mkdir -p /build/$dir && cd /build/$dir && rm -rf feumat-0.1 && dpkg-source -x ../feumat_0.1.dsc >/dev/null 2>&1"
    in_root "$root" --net -- "${as_builder[@]}" "$@" sh -c "cd /build/$dir/feumat-0.1 && $command" \
        >"$log" 2>&1 || { tail -50 "$log"; exit 1; }
}

lint_options=(--pedantic --info --display-info --fail-on error,warning,info,pedantic)
lint() { lintian "${lint_options[@]}" "$@"; }

# hx_in_package DEB: a feumat package holds feumat_hx and its two manual pages.
hx_in_package() {
    [ "$(dpkg-deb -c "$1" | grep -cE ' \./usr/(bin/feumat_hx|share/man/(de/)?man1/feumat_hx\.1\.gz)$')" = 3 ] ||
        { echo "${1##*/}: no feumat_hx, or not both its manual pages"; return 1; }
}
# hx_as_native COMMAND: feumat_hx started by COMMAND (a command line, such
# as an emulator and the program) writes the native build's bytes: a
# logger's year as its result file, and one reading's diagram with a
# surface and the outside air (seconds for armel's soft float under qemu).
hx_as_native() {
    local year=tests/data/reihe/keller-2026.csv call
    for call in "--reihe $year --csv 0 1013.25" "--wand 12 --aussen 0 90 450 1013.25 20 50"; do
        cmp -s <($1 $call) <(build/feumat_hx $call) || { echo "feumat_hx differs from build/feumat_hx: $1 $call"; return 1; }
    done
}
