#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# .ci/cross.sh PRESET: a cross build's workflow (configure, build, and its
# tests under qemu), as `cmake --workflow --preset PRESET` runs it, but
# without feumat_hx: each architecture's feumat_hx is built once, in its
# Debian package, and run under qemu against build/feumat_hx there
# (hx_as_native in .ci/install-root.sh, .ci/debian12.sh, .ci/debian13.sh).
set -euo pipefail
cmake --preset "$1" -DFEUMAT_HX=OFF
cmake --build --preset "$1"
ctest --preset "$1"
