#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what a fresh Debian 12 machine lacks for CI. First
# `install.sh lists`: the foreign architectures and apt's lists, alone,
# before any other apt-get runs (an apt-get that reads its cache while
# dpkg's architectures change stops with "The package cache was built for
# different architectures"). Then in three parts, so that the builds need
# not wait for the downloads they do not use: `install.sh base`, the
# native compiler and test library (on this kind of machine already);
# `install.sh first`, what the clean roots and the figures need; then
# `install.sh`, the rest (compilers for other machines, Wine, emscripten,
# the browsers). Packages are unpacked without a sync per file
# (--force-unsafe-io): a machine that dies mid-CI is started afresh anyway.
source .ci/lib.sh
base=(g++ cmake libgtest-dev git python3 dpkg-dev)
first=(python3-matplotlib fonts-dejavu-core mmdebstrap)
rest=(clang clang-tidy clang-format cppcheck man-db mandoc locales debhelper lintian desktop-file-utils
    qemu-user g++-mingw-w64-x86-64-posix wine64 emscripten chromium firefox-esr iproute2)
for arch in "${host_arches[@]}"; do  # packaged here: the cross toolchain and the target's libraries
    rest+=("crossbuild-essential-$arch" "libc6:$arch" "libstdc++6:$arch" "libgcc-s1:$arch")
done
for arch in "${root_arches[@]}"; do  # packaged in a clean root: here the cross compiler alone
    rest+=("g++-$(triple "$arch")")
done
command -v npm >/dev/null || rest+=(nodejs npm)  # these machines' Node.js is not Debian's
missing() {
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || echo "$package"
    done
}
update() {
    for arch in "${host_arches[@]}"; do
        dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
    done
    apt-get update -qq
}
wanted=()
case ${1:-rest} in
    lists)  # on a machine that has everything, neither the lists nor dpkg change
        if [ -n "$(missing "${base[@]}" "${first[@]}" "${rest[@]}")" ]; then
            update
            echo "lists: architectures $(dpkg --print-foreign-architectures | tr '\n' ' ')and apt's lists updated"
        else
            echo "lists: nothing is missing, apt's lists left as they are"
        fi
        exit 0
        ;;
    base) mapfile -t wanted < <(missing "${base[@]}") ;;
    first) mapfile -t wanted < <(missing "${first[@]}") ;;
    rest) mapfile -t wanted < <(missing "${rest[@]}") ;;
esac
if [ ${#wanted[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o Dpkg::Options::=--force-unsafe-io "${wanted[@]}" >/dev/null
fi
echo "installed: ${wanted[*]:-nothing was missing}"
