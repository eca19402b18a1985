# SPDX-License-Identifier: MIT
# Shared part of the cross toolchain files: Debian's cross compiler for
# FEUMAT_TRIPLE, and qemu-user with the target's libraries from
# /usr/FEUMAT_TRIPLE to run the tests (no binfmt_misc needed). -L finds the
# target's loader; LD_LIBRARY_PATH makes that loader take the libc beside
# it, not the host's multiarch copy of another glibc build (on ppc64el that
# one aborts every program with "stack smashing detected").
# FEUMAT_QEMU_CPU, if set, is the processor qemu emulates.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${FEUMAT_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${FEUMAT_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FEUMAT_QEMU})
if(FEUMAT_QEMU_CPU)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${FEUMAT_QEMU_CPU})
endif()
list(APPEND CMAKE_CROSSCOMPILING_EMULATOR
    -L /usr/${FEUMAT_TRIPLE} -E LD_LIBRARY_PATH=/usr/${FEUMAT_TRIPLE}/lib)
