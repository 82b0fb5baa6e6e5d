# `cmake --install build` and `cpack --config build/CPackConfig.cmake`. The game finds its assets
# beside its executable, so both go into one folder and the command is a link to it.
include(GNUInstallDirs)

set(home lib/tavilune)
install(TARGETS tavilune DESTINATION ${home})
install(DIRECTORY assets DESTINATION ${home})
file(CREATE_LINK ../${home}/tavilune ${PROJECT_BINARY_DIR}/command-link SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/command-link DESTINATION bin RENAME tavilune)
install(FILES cmake/tavilune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavilune)
install(FILES assets/art/app/icon.svg RENAME tavilune.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

file(READ assets/settings.json settings)
string(JSON CPACK_PACKAGE_VERSION GET ${settings} version)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavilune)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGE_CONTACT "The Tavilune team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A hundred mechanical puzzle boxes, in Japanese")
set(CPACK_PACKAGE_DESCRIPTION "Each box that you open adds to its theme's scenery and story.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-mplus, fonts-vlgothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, xdg-utils")
include(CPack)
