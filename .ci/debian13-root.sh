#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A fresh minimal Debian 13 root as Debian's build daemons use (from the
# tarball in the cache, see cached_root), from the mirror that this
# machine's apt sources name, holding only build-essential
# and the source package's Build-Depends and Build-Depends-Indep (emscripten
# for the page). Also fetches, but does not yet install, what the tests of
# the package need afterwards (lintian, autopkgtest, desktop-file-utils for
# the autopkgtest suite) and the riscv64 cross build, so that this
# network-bound step can run beside the builds; apt's lists and cache are
# kept for that.
source .ci/lib.sh
root=$scratch/debian13
mirror=$(debian_mirror)
[ -n "$mirror" ] || { echo "no Debian mirror in this machine's apt sources"; exit 1; }
# The build dependencies are the tarball's contents, so they are its key.
build_deps=$(sed -n '/^Build-Depends/,/^[A-Z]/p' "$scratch/source/feumat_0.1.dsc")
cached_root debian13 "$root" trixie "$mirror" "$build_deps" \
    --quiet --dpkgopt=force-unsafe-io --variant=buildd --skip=cleanup/apt --architectures=amd64,riscv64 \
    --customize-hook='mkdir "$1/build" && cp "$FEUMAT_SOURCE"/feumat_0.1.dsc "$FEUMAT_SOURCE"/feumat_0.1.tar.xz "$1/build/"' \
    --customize-hook='chroot "$1" apt-get build-dep -y -qq /build/feumat_0.1.dsc >/dev/null' \
    --customize-hook='chroot "$1" apt-get install -y -qq --download-only lintian autopkgtest desktop-file-utils \
        crossbuild-essential-riscv64 libc6:riscv64 libstdc++6:riscv64 libgcc-s1:riscv64 >/dev/null' \
    --customize-hook='rm -r "$1/build"'
echo "Debian 13 root from $mirror: $(chroot "$root" dpkg-query -W -f='${Version}' libc6) libc," \
    "$(chroot "$root" dpkg-query -W -f='${Version}' g++) g++"
