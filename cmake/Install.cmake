# Install layout: the program under bin/.
include(GNUInstallDirs)
install(TARGETS feumat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
