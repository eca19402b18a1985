# SPDX-License-Identifier: MIT
# Cross build for Windows x86-64 with Debian's MinGW-w64 (package
# g++-mingw-w64-x86-64-posix; GoogleTest's project needs the C compiler as
# well), tests run under Wine (package wine64). -static makes one
# self-contained feumat.exe that needs only KERNEL32.dll and msvcrt.dll;
# --no-insert-timestamp keeps two builds byte-identical.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# /usr/bin/wine comes only with the recommended packages; wine64 is always
# there. Debian's wine64 has no preloader to reserve Windows' fixed
# addresses, so now and then (1 run in about 1000) a randomly placed Linux
# mapping takes one and Wine fails at start ("failed to map the shared user
# data"); without address randomisation (setarch -R) it never does. This is
# for piped runs, as the tests make: under setarch, Wine's console on a
# terminal reads no keys.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all setarch -R /usr/lib/wine/wine64)
set(FEUMAT_WINESERVER /usr/lib/wine/wineserver64)
