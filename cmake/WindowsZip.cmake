# SPDX-License-Identifier: MIT
# The Windows zip, built with the program: feumat.exe stripped, the browser
# page feumat.html beside it (from the web build, FEUMAT_WEB_PAGE), the
# README for Windows (doc/zip/README.md), the LICENSE and both manual
# pages as HTML (mandoc), by tools/windows_zip.py.
# The program and its tests need none of this: without the page or mandoc
# the zip is left out of the build, and its target says what it misses.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(FEUMAT_MANDOC mandoc)
set(FEUMAT_WEB_PAGE ${PROJECT_SOURCE_DIR}/build-web/feumat.html CACHE FILEPATH
    "The browser page that the Windows zip carries (the web preset's build-web/feumat.html)")
set(feumat_zip_missing "")
if(NOT EXISTS ${FEUMAT_WEB_PAGE})
    set(feumat_zip_missing "The Windows zip carries the browser page, and ${FEUMAT_WEB_PAGE} is not built. "
        "Run first: cmake --preset web -DBUILD_TESTING=OFF && cmake --build build-web --target feumat_html, "
        "then configure this build again.")
elseif(NOT FEUMAT_MANDOC)
    set(feumat_zip_missing "The Windows zip carries the manual pages as HTML, made by mandoc, which is not "
        "installed: sudo apt-get install mandoc, then configure this build again.")
endif()
if(feumat_zip_missing)
    string(CONCAT feumat_zip_missing ${feumat_zip_missing})
    message(STATUS "Windows zip left out: ${feumat_zip_missing}")
    add_custom_target(feumat_zip
        COMMAND ${CMAKE_COMMAND} -E echo "${feumat_zip_missing}"
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
    return()
endif()
set(feumat_zip ${PROJECT_BINARY_DIR}/feumat-${PROJECT_VERSION}-windows-x86_64.zip)
set(feumat_zip_files doc/zip/README.md LICENSE doc/feumat.1 doc/feumat.de.1)
list(TRANSFORM feumat_zip_files PREPEND ${PROJECT_SOURCE_DIR}/)
add_custom_command(OUTPUT ${feumat_zip}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/windows_zip.py
        ${feumat_zip} ${CMAKE_STRIP} $<TARGET_FILE:feumat> ${FEUMAT_WEB_PAGE} ${feumat_zip_files}
    DEPENDS feumat ${FEUMAT_WEB_PAGE} ${feumat_zip_files} ${PROJECT_SOURCE_DIR}/tools/windows_zip.py
    COMMENT "Packing ${feumat_zip}"
    VERBATIM)
add_custom_target(feumat_zip ALL DEPENDS ${feumat_zip})
