# `cmake --install build` and `cpack --config build/CPackConfig.cmake`. The game finds its assets
# beside its executable, so both go into one folder and the command is a link to it. Debian keeps
# games in /usr/games, which root's PATH lacks, so /usr/bin links to that.
include(GNUInstallDirs)

file(READ assets/settings.json settings)
string(JSON version GET ${settings} version)
file(STRINGS cmake/changelog release LIMIT_COUNT 1)
if(NOT release MATCHES "^tavilune \\(${version}\\) ")
  message(FATAL_ERROR "cmake/changelog does not begin with version ${version}: ${release}")
endif()

set(home lib/tavilune)
set(doc ${CMAKE_INSTALL_DATADIR}/doc/tavilune)
install(TARGETS tavilune tavilune-page DESTINATION ${home})
install(DIRECTORY assets DESTINATION ${home})
file(CREATE_LINK ../${home}/tavilune ${PROJECT_BINARY_DIR}/games-link SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/games-link DESTINATION games RENAME tavilune)
file(CREATE_LINK ../games/tavilune ${PROJECT_BINARY_DIR}/command-link SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/command-link DESTINATION bin RENAME tavilune)
install(FILES cmake/tavilune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES cmake/tavilune.metainfo.xml RENAME invalid.tavilune.Tavilune.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES assets/art/app/icon.svg RENAME tavilune.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md cmake/copyright DESTINATION ${doc})
install(FILES cmake/lintian-overrides RENAME tavilune
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# Debian wants the changelog and the manual page compressed, with no time stamp.
configure_file(cmake/tavilune.6 tavilune.6 @ONLY)
set(compressed)
foreach(file ${PROJECT_SOURCE_DIR}/cmake/changelog ${PROJECT_BINARY_DIR}/tavilune.6)
  cmake_path(GET file FILENAME name)
  set(copy ${PROJECT_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${file} VERBATIM)
  list(APPEND compressed ${copy}.gz)
endforeach()
add_custom_target(package-documents ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/compressed/changelog.gz DESTINATION ${doc})
install(FILES ${PROJECT_BINARY_DIR}/compressed/tavilune.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavilune)
set(CPACK_PACKAGE_VERSION ${version})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGE_CONTACT "The Tavilune team <team@tavilune.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of a hundred mechanical boxes, in Japanese")
set(CPACK_PACKAGE_DESCRIPTION [[
Tavilune is a puzzle game of a hundred mechanical boxes in ten themes: buttons
to press in an order, dials to turn to a code, tiles to slide, balls to sort,
mazes to walk. Everything that you need is drawn on the box; tap, hold, drag
or flick its parts, with the mouse or a finger, until it opens.

Each box that you open adds to its theme's scenery and tells a little more of
that theme's tale. Hints and answers are there when you are stuck. The game's
texts are in Japanese.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-mplus, fonts-vlgothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, xdg-utils")
include(CPack)
