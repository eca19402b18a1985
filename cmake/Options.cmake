# SPDX-License-Identifier: MIT
# Options shared by every target of the project, linked as feumat_options.
# They are the C++ compiler's: on Windows a resource file is compiled too.
add_library(feumat_options INTERFACE)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
function(feumat_cxx_options)
    target_compile_options(feumat_options INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:${ARGN}>")
endfunction()

# Floating point is part of the results, so every flag that touches it is
# set here. No fused multiply-add (-ffp-contract=off: arm64 would fuse a
# multiply and an add into one rounding), and never -ffast-math or
# -march=native.
feumat_cxx_options(-ffp-contract=off)

# 32-bit x86 computes in the x87 unit by default, where a float step stays
# in an 80-bit register and is not rounded to single where the formula says.
# SSE2 arithmetic rounds each step as every other machine does. The program
# then needs a processor with SSE2 (any x86 of the last twenty years).
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#ifndef __i386__\n#error not 32-bit x86\n#endif\nint main() { return 0; }"
    FEUMAT_TARGET_I386)
if(FEUMAT_TARGET_I386)
    feumat_cxx_options(-msse2 -mfpmath=sse)
endif()

# Warnings, in this one place. CI (CI=true) makes them errors.
feumat_cxx_options(
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wdouble-promotion
    -Wold-style-cast -Wcast-align -Wnon-virtual-dtor -Woverloaded-virtual
    -Wformat=2)
if("$ENV{CI}")
    feumat_cxx_options(-Werror)
endif()

if(FEUMAT_SANITIZE)
    set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    feumat_cxx_options(${sanitize_flags})
    target_link_options(feumat_options INTERFACE ${sanitize_flags})
endif()

# Test code (the tests and, where a cross build compiles it from source,
# GoogleTest) is built with -Og, whatever the build type: it is compiled
# for a dozen targets and runs in seconds, while the code under test keeps
# the build's own flags. -Og rather than -O0 keeps distributions'
# _FORTIFY_SOURCE, which needs an optimising build. Debian 12's emscripten
# knows no -Og; its -O1 is the nearest.
add_library(feumat_test_options INTERFACE)
if(EMSCRIPTEN)
    target_compile_options(feumat_test_options INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:-O1>")
else()
    target_compile_options(feumat_test_options INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:-Og>")
endif()
