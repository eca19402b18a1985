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

# feumat_host_program(VAR HX_VAR) sets VAR to a native feumat program and
# HX_VAR to its h,x diagram program feumat_hx: the native build's, or,
# where there is none, ones the build makes of its own in host/ (without
# the tests), so that a build checked against them also works on a clean
# clone by itself.
function(feumat_host_program var hx_var)
    if(EXISTS ${FEUMAT_HOST_BUILD}/feumat AND EXISTS ${FEUMAT_HOST_BUILD}/feumat_hx)
        set(${var} ${FEUMAT_HOST_BUILD}/feumat PARENT_SCOPE)
        set(${hx_var} ${FEUMAT_HOST_BUILD}/feumat_hx PARENT_SCOPE)
        return()
    endif()
    include(ExternalProject)
    ExternalProject_Add(feumat_host
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${PROJECT_BINARY_DIR}/host
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target feumat feumat_hx
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    set(${var} ${PROJECT_BINARY_DIR}/host/feumat PARENT_SCOPE)
    set(${hx_var} ${PROJECT_BINARY_DIR}/host/feumat_hx PARENT_SCOPE)
endfunction()
