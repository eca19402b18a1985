#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian 13 the way Debian builds and tests a package, in the root of
# .ci/debian13-root.sh: the source package built as a user who is not root,
# without network; Debian 13's lintian on the .changes with source and
# binary; the autopkgtest suite on the built package; the README's nocheck
# build after GoogleTest is removed, which must give the same .deb; and the
# Debian 13 program against the native build, byte for byte.
source .ci/lib.sh
root=$scratch/debian13
in_root() {  # [unshare options] -- command: in the root, with /proc and /dev of its own
    local options=()
    while [ "$1" != -- ]; do options+=("$1"); shift; done
    shift
    unshare --mount --fork "${options[@]}" sh -c \
        'mount -t proc proc "$0/proc" && mount --rbind /dev "$0/dev" && exec chroot "$0" "$@"' "$root" "$@"
}
as_builder=(setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder)
unpack() { in_root -- "${as_builder[@]}" sh -c 'cd /build && rm -rf feumat-0.1 && dpkg-source -x feumat_0.1.dsc >/dev/null'; }
build() {  # command [variable=value ...]: the build command as builder, with no network
    local command=$1
    shift
    in_root --net -- "${as_builder[@]}" "$@" sh -c "cd /build/feumat-0.1 && $command" \
        >"$scratch/debian13-build.log" 2>&1 || { tail -50 "$scratch/debian13-build.log"; exit 1; }
}
apt() { in_root -- env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >/dev/null; }

unpack
build "dpkg-buildpackage -us -uc"
grep 'tests passed' "$scratch/debian13-build.log"
mkdir -p "$scratch/debian13-first"
cp "$root"/build/feumat_0.1_amd64.deb "$scratch/debian13-first/"

apt install --no-install-recommends lintian autopkgtest
in_root -- lintian "${lint_options[@]}" /build/feumat_0.1_amd64.changes
echo "Debian 13 lintian $(in_root -- dpkg-query -W -f='${Version}' lintian): no tags on source and binary"
in_root -- autopkgtest /build/feumat_0.1_amd64.deb /build/feumat-0.1 -- null >"$scratch/autopkgtest.log" 2>&1 ||
    { cat "$scratch/autopkgtest.log"; exit 1; }
sed -n '/@@@@ summary/,$p' "$scratch/autopkgtest.log" | grep -E '^[a-z0-9-]+ +(PASS|FAIL|SKIP)'
echo "autopkgtest: passed"

apt purge libgtest-dev googletest
in_root -- test ! -e /usr/include/gtest/gtest.h
unpack
build "dpkg-buildpackage -us -uc -b" DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck
cmp "$scratch/debian13-first/feumat_0.1_amd64.deb" "$root/build/feumat_0.1_amd64.deb"
echo "without GoogleTest, nocheck: the same package"
sha256sum "$root/build/feumat_0.1_amd64.deb"

dpkg-deb -x "$root/build/feumat_0.1_amd64.deb" "$scratch/unpacked-debian13"
python3 tools/samebytes.py build/feumat "$root/lib64/ld-linux-x86-64.so.2 --library-path \
$root/lib/x86_64-linux-gnu:$root/usr/lib/x86_64-linux-gnu $scratch/unpacked-debian13/usr/bin/feumat"
