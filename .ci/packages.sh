#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian packages. Two amd64 builds from clean clones, at different times,
# in different directories and with umask 022 and 077, the first with its
# tests and the second without (nocheck): byte-identical. Then lintian on
# it, and the cross-built packages of the foreign architectures with
# lintian (nocheck: their suites ran under qemu in the cross builds); the
# other foreign packages are built in clean roots.
source .ci/lib.sh
build_deb "$scratch/deb-a" 022
sleep 1  # a later time: nothing in the package may depend on it
DEB_BUILD_OPTIONS=nocheck build_deb "$scratch/deb-b/elsewhere" 077 -Pnocheck
deb=$scratch/deb-a/feumat_0.1_amd64.deb
grep -q 'tests passed' "$scratch/deb-a/build.log"
if grep -q 'tests passed' "$scratch/deb-b/elsewhere/build.log"; then exit 1; fi  # nocheck ran none
if ! cmp "$deb" "$scratch/deb-b/elsewhere/feumat_0.1_amd64.deb"; then
    if ! command -v diffoscope >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends diffoscope-minimal
    fi
    diffoscope "$deb" "$scratch/deb-b/elsewhere/feumat_0.1_amd64.deb" || true
    exit 1
fi
echo "with tests and with nocheck: the same package"
sha256sum "$deb" "$scratch/deb-b/elsewhere/feumat_0.1_amd64.deb"
dpkg-deb -f "$deb" Package Version Architecture Depends

debs=("$deb")
for arch in "${host_arches[@]}"; do
    build_deb "$scratch/deb-$arch" 022 -a "$arch" -Pcross,nocheck &
    debs+=("$scratch/deb-$arch/feumat_0.1_${arch}.deb")
done
wait
lint "${debs[@]}"
echo "lintian: no tags on ${debs[*]##*/}"
for arch in "${host_arches[@]}"; do
    dpkg-deb -x "$scratch/deb-$arch/feumat_0.1_${arch}.deb" "$scratch/unpacked-$arch"
done
