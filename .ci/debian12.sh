#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The armel and s390x packages, built in the Debian 12 root of
# .ci/debian12-root.sh as a user who is not root, without network, side by
# side, architecture only (the root has no emscripten for the page);
# lintian on both; then their programs, feumat_hx too, under qemu against
# the native build, byte for byte (armel on the ARMv5TE baseline).
source .ci/lib.sh
root=$scratch/debian12
pids=()
for arch in armel s390x; do
    build_in_root "$root" "$arch" "dpkg-buildpackage -a $arch -Pcross,nocheck -us -uc -B" DEB_BUILD_OPTIONS=nocheck &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
debs=("$root/build/armel/feumat_0.1_armel.deb" "$root/build/s390x/feumat_0.1_s390x.deb")
lint "${debs[@]}"
echo "lintian: no tags on ${debs[*]##*/}"
emulated=()
for arch in armel s390x; do
    dpkg-deb -f "$root/build/$arch/feumat_0.1_$arch.deb" Package Version Architecture Depends
    dpkg-deb -x "$root/build/$arch/feumat_0.1_$arch.deb" "$scratch/unpacked-$arch"
    emulated+=("$(emulator "$arch") $scratch/unpacked-$arch/usr/bin/feumat")
done
python3 tools/samebytes.py --count 200 build/feumat "${emulated[@]}"
for arch in armel s390x; do
    hx_in_package "$root/build/$arch/feumat_0.1_$arch.deb"
    hx_as_native "$(emulator "$arch") $scratch/unpacked-$arch/usr/bin/feumat_hx"
done
echo "feumat_hx and its manual pages in both packages; under qemu, build/feumat_hx's bytes"
rm -rf --one-file-system "$root"  # gigabytes: gone now, beside the other steps, not at the end
