# SPDX-License-Identifier: MIT
# Options shared by every target of the project, linked as feumat_options.
add_library(feumat_options INTERFACE)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Floating point is part of the results: no fused multiply-add, no
# fast-math, no host-specific instruction set, so that every x86-64 machine
# prints the same bits.
target_compile_options(feumat_options INTERFACE -ffp-contract=off)

# Warnings, in this one place. CI (CI=true) makes them errors.
target_compile_options(feumat_options INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wdouble-promotion
    -Wold-style-cast -Wcast-align -Wnon-virtual-dtor -Woverloaded-virtual
    -Wformat=2)
if("$ENV{CI}")
    target_compile_options(feumat_options INTERFACE -Werror)
endif()

if(FEUMAT_SANITIZE)
    set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(feumat_options INTERFACE ${sanitize_flags})
    target_link_options(feumat_options INTERFACE ${sanitize_flags})
endif()
