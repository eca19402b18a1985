# SPDX-License-Identifier: MIT
# Cross build for armel, 32-bit ARM with soft float: the Raspberry Pi 1 and
# Zero (ARMv6) and any ARMv5TE or later (Debian packages
# g++-arm-linux-gnueabi and qemu-user). The tests run on an ARM926, the
# ARMv5TE baseline of Debian's armel, not on a newer core.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(FEUMAT_TRIPLE arm-linux-gnueabi)
set(FEUMAT_QEMU qemu-arm)
set(FEUMAT_QEMU_CPU arm926)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
