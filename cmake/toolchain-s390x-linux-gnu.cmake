# SPDX-License-Identifier: MIT
# Cross build for s390x, IBM Z, big-endian (Debian packages
# g++-s390x-linux-gnu and qemu-user).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(FEUMAT_TRIPLE s390x-linux-gnu)
set(FEUMAT_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
