# Each of these comes from a package in packages.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GRAPHICS REQUIRED IMPORTED_TARGET
  cairo pangocairo pangoft2 fontconfig librsvg-2.0 gdk-pixbuf-2.0 pugixml)
pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET sdl2 vorbisfile libcurl>=7.87 glib-2.0)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)

# Debian's own CMake file for litehtml does not find the parser that it depends on, which the web
# view also reads pages with before litehtml does.
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
find_library(LITEHTML_LIBRARY litehtml REQUIRED)
add_library(litehtml INTERFACE)
target_link_libraries(litehtml INTERFACE ${LITEHTML_LIBRARY} PkgConfig::GUMBO)

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(LOOPBACK REQUIRED IMPORTED_TARGET cpp-httplib openssl)
