# SPDX-License-Identifier: MIT
# Shared part of the cross toolchain files: Debian's cross compiler for
# FEUMAT_TRIPLE, and qemu-user with the target's libraries from
# /usr/FEUMAT_TRIPLE to run the tests (no binfmt_misc needed).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${FEUMAT_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${FEUMAT_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FEUMAT_QEMU} -L /usr/${FEUMAT_TRIPLE})
