# SPDX-License-Identifier: MIT
# Builds whose programs cannot run the POSIX program tests (Windows, the
# browser) are checked with programs of a native build: the test preset's,
# by default. feumat_require_host_build(FILE) stops the configure step at
# once, naming the command to run first, if that build lacks FILE (the
# Windows build needs its program tests).
set(FEUMAT_HOST_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "A native build whose programs check this build's (cmake --workflow --preset test)")
function(feumat_require_host_build file)
    if(NOT EXISTS ${FEUMAT_HOST_BUILD}/${file})
        message(FATAL_ERROR "This build is checked against the native build's ${file}, "
            "and ${FEUMAT_HOST_BUILD}/${file} is not built. Run first: cmake --workflow --preset test")
    endif()
endfunction()

# feumat_host_program(VAR) sets VAR to a native feumat program: the native
# build's, or, where there is none, one the build makes of its own in
# host/ (the program alone, as the run preset builds it), so that a build
# checked against it also works on a clean clone by itself.
function(feumat_host_program var)
    if(EXISTS ${FEUMAT_HOST_BUILD}/feumat)
        set(${var} ${FEUMAT_HOST_BUILD}/feumat PARENT_SCOPE)
        return()
    endif()
    include(ExternalProject)
    ExternalProject_Add(feumat_host
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${PROJECT_BINARY_DIR}/host
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target feumat
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    set(${var} ${PROJECT_BINARY_DIR}/host/feumat PARENT_SCOPE)
endfunction()
