# SPDX-License-Identifier: MIT
# Cross build for riscv64 (Debian packages g++-riscv64-linux-gnu and qemu-user).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(FEUMAT_TRIPLE riscv64-linux-gnu)
set(FEUMAT_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
