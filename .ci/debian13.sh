#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian 13 the way Debian builds and tests a package, in the root of
# .ci/debian13-root.sh: the source package built as a user who is not root,
# without network, feumat and feumat-web (whose page emscripten 3.1.69
# builds); Debian 13's lintian on the .changes with source and both
# binaries; the autopkgtest suite on both built packages; the README's
# architecture-only nocheck build after GoogleTest and emscripten are
# removed, which must give the same feumat .deb; the Debian 13 programs
# against the native build, byte for byte, and the Debian 13 page in
# Firefox ESR, the browser that feumat-web recommends, against the native
# programs (the web step's page ran in Chromium as well; this one differs
# in its module and loader, not in its script). Then riscv64, no Debian 12
# architecture: its package cross-built in the same root, lintian, and its
# programs under qemu, on the root's riscv64 libraries.
source .ci/lib.sh
root=$scratch/debian13
run() { in_root "$root" "$@"; }
apt() { run -- env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >/dev/null; }

echo "emscripten $(run -- dpkg-query -W -f='${Version}' emscripten) in the root"
build_in_root "$root" amd64 "dpkg-buildpackage -us -uc"
grep 'tests passed' "$scratch/amd64-build.log"  # the program's suite, and the page's under node
grep -c 'tests passed' "$scratch/amd64-build.log" | grep -qx 2
mkdir -p "$scratch/debian13-first"
cp "$root"/build/amd64/feumat_0.1_amd64.deb "$root"/build/amd64/feumat-web_0.1_all.deb "$scratch/debian13-first/"
for package in "$scratch"/debian13-first/*.deb; do echo "${package##*/}: $(stat -c %s "$package") bytes"; done

apt install --no-install-recommends lintian autopkgtest
run -- lintian "${lint_options[@]}" /build/amd64/feumat_0.1_amd64.changes
echo "Debian 13 lintian $(run -- dpkg-query -W -f='${Version}' lintian): no tags on source, feumat and feumat-web"
run -- autopkgtest /build/amd64/feumat_0.1_amd64.deb /build/amd64/feumat-web_0.1_all.deb /build/amd64/feumat-0.1 \
    -- null >"$scratch/autopkgtest.log" 2>&1 || { cat "$scratch/autopkgtest.log"; exit 1; }
sed -n '/@@@@ summary/,$p' "$scratch/autopkgtest.log" | grep -E '^[a-z0-9-]+ +(PASS|FAIL|SKIP)'
echo "autopkgtest: passed (web-page: desktop-file-validate silent on the installed entry)"

# The Debian 13 page, from another emscripten than the web step's, in
# Firefox ESR against the native programs (readings, diagrams, refusals,
# axe), on this machine beside the rest of the step, which works in the root.
dpkg-deb -x "$scratch/debian13-first/feumat-web_0.1_all.deb" "$scratch/unpacked-web-debian13"
web/test/offline.sh node web/test/page_test.mjs firefox \
    "$scratch/unpacked-web-debian13/usr/share/feumat/feumat.html" build/feumat build/feumat_hx \
    >"$scratch/page-debian13.log" 2>&1 &
page=$!

apt purge libgtest-dev googletest emscripten
run -- sh -c '! command -v emcc && test ! -e /usr/include/gtest/gtest.h'
build_in_root "$root" amd64 "dpkg-buildpackage -us -uc -B" DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck
cmp "$scratch/debian13-first/feumat_0.1_amd64.deb" "$root/build/amd64/feumat_0.1_amd64.deb"
echo "architecture only, without GoogleTest and emscripten, nocheck: the same package"
sha256sum "$root/build/amd64/feumat_0.1_amd64.deb"

dpkg-deb -x "$root/build/amd64/feumat_0.1_amd64.deb" "$scratch/unpacked-debian13"
python3 tools/samebytes.py build/feumat "$root/lib64/ld-linux-x86-64.so.2 --library-path \
$root/lib/x86_64-linux-gnu:$root/usr/lib/x86_64-linux-gnu $scratch/unpacked-debian13/usr/bin/feumat"
hx_in_package "$root/build/amd64/feumat_0.1_amd64.deb"
hx_as_native "$root/lib64/ld-linux-x86-64.so.2 --library-path \
$root/lib/x86_64-linux-gnu:$root/usr/lib/x86_64-linux-gnu $scratch/unpacked-debian13/usr/bin/feumat_hx"

apt install --no-install-recommends crossbuild-essential-riscv64 libc6:riscv64 libstdc++6:riscv64 libgcc-s1:riscv64
build_in_root "$root" riscv64 "dpkg-buildpackage -a riscv64 -Pcross,nocheck -us -uc -B" DEB_BUILD_OPTIONS=nocheck
deb=$root/build/riscv64/feumat_0.1_riscv64.deb
run -- lintian "${lint_options[@]}" /build/riscv64/feumat_0.1_riscv64.deb
echo "Debian 13 lintian: no tags on feumat_0.1_riscv64.deb"
dpkg-deb -f "$deb" Package Version Architecture Depends
dpkg-deb -x "$deb" "$scratch/unpacked-riscv64"
python3 tools/samebytes.py --count 200 build/feumat "qemu-riscv64 -L $root $scratch/unpacked-riscv64/usr/bin/feumat"
hx_in_package "$deb"
hx_as_native "qemu-riscv64 -L $root $scratch/unpacked-riscv64/usr/bin/feumat_hx"
echo "feumat_hx and its manual pages in the amd64 and riscv64 packages; both run give build/feumat_hx's bytes"

wait "$page" || { cat "$scratch/page-debian13.log"; exit 1; }
echo "Debian 13 page in Firefox ESR: $(tail -n 1 "$scratch/page-debian13.log")"
rm -rf --one-file-system "$root"  # gigabytes: gone now, beside the other steps, not at the end
