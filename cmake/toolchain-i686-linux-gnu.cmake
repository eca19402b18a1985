# SPDX-License-Identifier: MIT
# Cross build for i386 (Debian packages g++-i686-linux-gnu and qemu-user).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(FEUMAT_TRIPLE i686-linux-gnu)
set(FEUMAT_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
