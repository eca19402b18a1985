# SPDX-License-Identifier: MIT
# Cross build for ppc64el, 64-bit POWER little-endian (Debian packages
# g++-powerpc64le-linux-gnu and qemu-user).
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(FEUMAT_TRIPLE powerpc64le-linux-gnu)
set(FEUMAT_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
