#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what a fresh Debian 12 machine lacks for CI.
source .ci/lib.sh
packages=(g++ clang cmake libgtest-dev clang-tidy clang-format cppcheck git python3
    python3-matplotlib fonts-dejavu-core man-db mandoc locales dpkg-dev debhelper lintian
    qemu-user g++-mingw-w64-x86-64-posix wine64 mmdebstrap emscripten chromium firefox-esr iproute2)
for arch in "${host_arches[@]}"; do  # packaged here: the cross toolchain and the target's libraries
    packages+=("crossbuild-essential-$arch" "libc6:$arch" "libstdc++6:$arch" "libgcc-s1:$arch")
done
for arch in "${root_arches[@]}"; do  # packaged in a clean root: here the cross compiler alone
    packages+=("g++-$(triple "$arch")")
done
command -v npm >/dev/null || packages+=(nodejs npm)  # these machines' Node.js is not Debian's
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    for arch in "${host_arches[@]}"; do
        dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
    done
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "installed: ${missing[*]:-nothing was missing}"
