#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what a fresh Debian 12 machine lacks for CI.
source .ci/lib.sh
packages=(g++ clang cmake libgtest-dev clang-tidy clang-format cppcheck git python3
    python3-matplotlib fonts-dejavu-core man-db mandoc locales dpkg-dev debhelper lintian
    qemu-user g++-mingw-w64-x86-64-posix wine64 mmdebstrap)
for arch in "${arches[@]}"; do
    packages+=("crossbuild-essential-$arch" "libc6:$arch" "libstdc++6:$arch" "libgcc-s1:$arch")
done
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    for arch in "${arches[@]}"; do
        dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
    done
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "installed: ${missing[*]:-nothing was missing}"
