#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A fresh minimal Debian 13 root as Debian's build daemons use, from the
# mirror that this machine's apt sources name, holding only build-essential
# and the source package's Build-Depends. Also fetches, but does not yet
# install, what the tests of the package need afterwards (lintian,
# autopkgtest), so that this network-bound step can run beside the builds;
# apt's lists and cache are kept for that.
source .ci/lib.sh
root=$scratch/debian13
mirror=$(apt-get indextargets --format '$(REPO_URI) $(CODENAME)' |
    awk '$1 ~ /\/debian\/?$/ && $2 !~ /-/ { print $1; exit }')
[ -n "$mirror" ] || { echo "no Debian mirror in this machine's apt sources"; exit 1; }
git clone -q "$repo" "$scratch/source/feumat-0.1"
(cd "$scratch/source/feumat-0.1" && dpkg-source -b . >/dev/null)
mmdebstrap --quiet --variant=buildd --skip=cleanup/apt \
    --customize-hook='mkdir "$1/build"' \
    --customize-hook="copy-in $scratch/source/feumat_0.1.dsc $scratch/source/feumat_0.1.tar.xz /build" \
    --customize-hook='chroot "$1" apt-get build-dep -y -qq /build/feumat_0.1.dsc >/dev/null' \
    --customize-hook='chroot "$1" apt-get install -y -qq --download-only lintian autopkgtest >/dev/null' \
    --customize-hook='chroot "$1" useradd --create-home builder' \
    --customize-hook='chroot "$1" chown -R builder: /build' \
    trixie "$root" "$mirror"
echo "Debian 13 root from $mirror: $(chroot "$root" dpkg-query -W -f='${Version}' libc6) libc," \
    "$(chroot "$root" dpkg-query -W -f='${Version}' g++) g++"
