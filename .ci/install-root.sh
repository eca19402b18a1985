#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The amd64 package and feumat-web installed into a scratch root; every
# program against the native g++ build, byte for byte (tools/samebytes.py),
# feumat_hx too (hx_as_native); the manual pages of both programs through
# man; then purge, and nothing of either package is left.
source .ci/lib.sh
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# A scratch root holds no libc or libstdc++ packages: their dependencies are
# the machine's own, so only they are forced.
in_root() { dpkg --root="$root" --force-not-root --force-script-chrootless --log=/dev/null "$@"; }
in_root --force-depends -i "$scratch/deb-a/feumat_0.1_amd64.deb" "$scratch/deb-a/feumat-web_0.1_all.deb" >/dev/null
test -s "$root/usr/share/feumat/feumat.html"

# Native programs on every reading set: the installed package (built with
# the hardening flags) and the clang build. Emulated ones, each run a new
# emulated process, on the dialogue inputs, the edges and a sample of the
# rest: the packages of the other architectures under qemu, and the exe from
# the Windows zip under Wine.
python3 tools/samebytes.py build/feumat "$root/usr/bin/feumat" build-clang/feumat
emulated=()
for arch in "${host_arches[@]}"; do
    emulated+=("$(emulator "$arch") $scratch/unpacked-$arch/usr/bin/feumat")
done
emulated+=("$wine $scratch/windows-zip/feumat.exe")
python3 tools/samebytes.py --count 200 build/feumat "${emulated[@]}"
hx_as_native "$root/usr/bin/feumat_hx"
for arch in "${host_arches[@]}"; do
    hx_as_native "$(emulator "$arch") $scratch/unpacked-$arch/usr/bin/feumat_hx"
done
echo "feumat_hx installed, and from the ${host_arches[*]} packages under qemu: build/feumat_hx's bytes"

mkdir -p "$scratch/locale"
localedef -i de_DE -f UTF-8 "$scratch/locale/de_DE.UTF-8"  # a German locale for man, in scratch
# Each language named in full: LC_ALL and LANGUAGE outrank LANG, so a
# caller's German session would otherwise choose the page.
MANPATH=$root/usr/share/man env -u LANGUAGE LC_ALL=C.UTF-8 man -P cat feumat |
    grep -q 'calculate the state of moist air'
MANPATH=$root/usr/share/man LOCPATH=$scratch/locale LC_ALL=de_DE.UTF-8 LANGUAGE=de man -P cat feumat |
    grep -q 'den Zustand feuchter Luft berechnen'
echo "man feumat: English and German"
MANPATH=$root/usr/share/man MANWIDTH=300 env -u LANGUAGE LC_ALL=C.UTF-8 man -P cat feumat_hx | grep -q 'h,x diagram of moist air'
MANPATH=$root/usr/share/man MANWIDTH=300 LOCPATH=$scratch/locale LC_ALL=de_DE.UTF-8 LANGUAGE=de man -P cat feumat_hx |
    grep -q 'h,x-Diagramm feuchter Luft'
echo "man feumat_hx: English and German"
in_root --purge feumat feumat-web >/dev/null
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" -not -path "$root/var/lib/dpkg*")
if [ -n "$left" ] || in_root -s feumat >/dev/null 2>&1 || in_root -s feumat-web >/dev/null 2>&1; then
    echo "left after purge: $left"
    exit 1
fi
echo "purged: nothing of feumat and feumat-web is left"
