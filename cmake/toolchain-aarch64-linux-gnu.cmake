# SPDX-License-Identifier: MIT
# Cross build for arm64 (Debian packages g++-aarch64-linux-gnu and qemu-user).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FEUMAT_TRIPLE aarch64-linux-gnu)
set(FEUMAT_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
