# SPDX-License-Identifier: MIT
# Install layout: the program and its manual page, English by default and
# German for German locales. Debian packages are built from debian/.
# A web build installs the browser page instead (web/CMakeLists.txt).
include(GNUInstallDirs)
if(EMSCRIPTEN)
    return()
endif()
install(TARGETS feumat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/feumat.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/feumat.de.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1 RENAME feumat.1)
