# SPDX-License-Identifier: MIT
# Builds whose programs cannot run the POSIX program tests (Windows, the
# browser) are checked with programs of a native build: the test preset's,
# by default. feumat_require_host_build(FILE) stops the configure step at
# once, naming the command to run first, if that build lacks FILE.
set(FEUMAT_HOST_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "A native build whose programs check this build's (cmake --workflow --preset test)")
function(feumat_require_host_build file)
    if(NOT EXISTS ${FEUMAT_HOST_BUILD}/${file})
        message(FATAL_ERROR "This build is checked against the native build's ${file}, "
            "and ${FEUMAT_HOST_BUILD}/${file} is not built. Run first: cmake --workflow --preset test")
    endif()
endfunction()
