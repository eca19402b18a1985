#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# .ci/new-machine.sh [STEP]: CI's first steps, up to STEP (release by
# default), as a machine that comes new runs them: in a fresh minimal
# Debian 12 root made by mmdebstrap with what such a machine has (g++,
# CMake, GoogleTest, git, Python 3, dpkg-dev) and no foreign architecture
# added, on a clean clone of this repository's HEAD. Not a step of .ci/run: it
# downloads the lists of five architectures and builds the tests once
# more; run it by hand, as root, after a change to the installs or to the
# order of the first steps (doc/ci.md).
set -euo pipefail
cd "$(dirname "$0")/.."
export FEUMAT_CI_SCRATCH=${FEUMAT_CI_SCRATCH:-$(mktemp -d)}
source .ci/lib.sh
until=${1:-release}
root=$scratch/new-machine
mirror=$(debian_mirror)
[ -n "$mirror" ] || { echo "no Debian mirror in this machine's apt sources"; exit 1; }
trap 'findmnt -rn -o TARGET | awk -v r="$root/" "index(\$0, r) == 1" | sort -r | xargs -r umount -l; rm -rf --one-file-system "$root"' EXIT
"${root_env[@]}" mmdebstrap --quiet --variant=apt --include=g++,cmake,libgtest-dev,git,python3,dpkg-dev,ca-certificates \
    bookworm "$root" "$mirror"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The machine's own apt sources, in place of the root's one line.
rm -f "$root/etc/apt/sources.list"
cp -r /etc/apt/sources.list /etc/apt/sources.list.d "$root/etc/apt/" 2>/dev/null || true
echo "new machine: foreign architectures: '$(chroot "$root" dpkg --print-foreign-architectures | tr '\n' ' ')'"
git clone -q "$repo" "$root/root/feumat"
in_root "$root" -- sh -c "cd /root/feumat && CI=true FEUMAT_CI_UNTIL=$until bash .ci/run </dev/null"
