# Install layout and the Debian package (cpack -G DEB in the build tree).
include(GNUInstallDirs)
install(TARGETS feumat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/feumat.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME feumat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Feuchtomat developers <feumat@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console calculator for the state of moist air")
set(CPACK_PACKAGE_DESCRIPTION
    "Asks for altitude, sea-level pressure, air temperature and relative humidity,
prints fifteen derived quantities (pressure at the place, air density,
saturation and vapour pressure, dew point, specific and saturation humidity,
equivalent temperature) with German labels, and saves them to
feumat_export.csv in the current directory.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/feumat")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
