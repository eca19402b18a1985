#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian packages. Two builds of feumat (amd64) and feumat-web (all) from
# clean clones, side by side but started at different times, in different
# directories and with umask 022 and 077, the first with feumat's tests
# and the second without (nocheck): byte-identical. feumat-web is built
# without its tests in both: they are the web step's, which ran them under
# node on the same bytes, made by the same emscripten (the Debian 13 step
# runs them in its package build, with another). The page in feumat-web is
# the web step's, byte for byte, so the browsers have tested it; its
# desktop entry validates. Then lintian on them, and the cross-built packages of the
# foreign architectures with lintian (architecture only, nocheck: their
# suites ran under qemu in the cross builds); the other foreign packages
# are built in clean roots.
source .ci/lib.sh
(build_deb "$scratch/deb-a" 022 -B && DEB_BUILD_OPTIONS=nocheck build_deb "$scratch/deb-a" 022 -Pnocheck -A) &
sleep 1  # a later time: nothing in the package may depend on it
DEB_BUILD_OPTIONS=nocheck build_deb "$scratch/deb-b/elsewhere" 077 -Pnocheck -b &
wait -n  # either build failing ends the step
wait -n
deb=$scratch/deb-a/feumat_0.1_amd64.deb
web=$scratch/deb-a/feumat-web_0.1_all.deb
grep -c 'tests passed' "$scratch/deb-a/build.log" | grep -qx 1  # the program's suite alone
grep 'tests passed' "$scratch/deb-a/build.log"
if grep -q 'tests passed' "$scratch/deb-b/elsewhere/build.log"; then exit 1; fi  # nocheck ran none
for package in "$deb" "$web"; do
    if ! cmp "$package" "$scratch/deb-b/elsewhere/${package##*/}"; then
        if ! command -v diffoscope >/dev/null; then
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends diffoscope-minimal
        fi
        diffoscope "$package" "$scratch/deb-b/elsewhere/${package##*/}" || true
        exit 1
    fi
done
echo "with tests and with nocheck: the same packages"
sha256sum "$deb" "$web" "$scratch/deb-b/elsewhere/"*.deb
for package in "$deb" "$web"; do
    dpkg-deb -f "$package" Package Version Architecture Depends Recommends Suggests
    echo "Size: $(stat -c %s "$package") bytes"
done
dpkg-deb -x "$web" "$scratch/unpacked-web"
cmp "$scratch/unpacked-web/usr/share/feumat/feumat.html" build-web/feumat.html
echo "feumat-web's page is build-web/feumat.html, byte for byte, as the web step tested it in both browsers"
desktop-file-validate "$scratch/unpacked-web/usr/share/applications/feumat.desktop" >"$scratch/desktop.log" 2>&1 || true
if [ -s "$scratch/desktop.log" ]; then cat "$scratch/desktop.log"; exit 1; fi
echo "desktop-file-validate: nothing to say on feumat.desktop"

debs=("$deb" "$web")
for arch in "${host_arches[@]}"; do
    build_deb "$scratch/deb-$arch" 022 -a "$arch" -Pcross,nocheck -B &
    debs+=("$scratch/deb-$arch/feumat_0.1_${arch}.deb")
done
wait
lint "${debs[@]}"
echo "lintian: no tags on ${debs[*]##*/}"
for package in "${debs[@]}"; do
    [ "$package" = "$web" ] || hx_in_package "$package"
done
echo "feumat_hx and its English and German manual pages in every feumat package"
for arch in "${host_arches[@]}"; do
    dpkg-deb -x "$scratch/deb-$arch/feumat_0.1_${arch}.deb" "$scratch/unpacked-$arch"
done
