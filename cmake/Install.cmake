# SPDX-License-Identifier: MIT
# Install layout: the programs and their manual pages, English by default
# and German for German locales. Debian packages are built from debian/.
# A web build installs the browser page instead (web/CMakeLists.txt).
# feumat_hx itself is installed where its target is made, in
# diagram/CMakeLists.txt; its pages here, on every target that builds it
# (all but Windows).
include(GNUInstallDirs)
if(EMSCRIPTEN)
    return()
endif()
install(TARGETS feumat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/feumat.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/feumat.de.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1 RENAME feumat.1)
if(NOT WIN32 AND FEUMAT_HX)
    install(FILES doc/feumat_hx.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES doc/feumat_hx.de.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1 RENAME feumat_hx.1)
endif()
