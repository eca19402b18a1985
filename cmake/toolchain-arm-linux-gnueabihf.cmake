# SPDX-License-Identifier: MIT
# Cross build for armhf (Debian packages g++-arm-linux-gnueabihf and qemu-user).
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(FEUMAT_TRIPLE arm-linux-gnueabihf)
set(FEUMAT_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
