#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A fresh minimal Debian 12 root for the armel and s390x packages (from the
# tarball in the cache, see cached_root), from the mirror that this
# machine's apt sources name: build-essential, the cross
# compilers and the target's C and C++ libraries, whose dpkg-shlibdeps needs.
# On this machine their libc6 cannot be installed: Debian 12's security
# suite has a newer amd64 glibc and none for armel or s390x, and Multi-Arch
# needs equal versions. Built here without the security suite, they match.
source .ci/lib.sh
root=$scratch/debian12
mirror=$(debian_mirror)
[ -n "$mirror" ] || { echo "no Debian mirror in this machine's apt sources"; exit 1; }
packages=debhelper,cmake
for arch in armel s390x; do
    packages+=",crossbuild-essential-$arch,libc6:$arch,libstdc++6:$arch,libgcc-s1:$arch"
done
cached_root debian12 "$root" bookworm "$mirror" "" \
    --quiet --dpkgopt=force-unsafe-io --variant=buildd --architectures=amd64,armel,s390x --include="$packages"
echo "Debian 12 root from $mirror: $(chroot "$root" dpkg-query -W -f='${Version}' libc6:armel) libc," \
    "$(chroot "$root" dpkg-query -W -f='${Version}' g++-arm-linux-gnueabi) g++"
