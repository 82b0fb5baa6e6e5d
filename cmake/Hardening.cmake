# The game reads what others wrote (saves, server replies, the settings, web pages, art) through
# C and C++ parsers, so it is built as Debian builds every program that it ships: with the flags
# of all of dpkg-buildflags' hardening features. Optimising, debugging information and file names
# stay the presets' own, so those flags are left out. Without dpkg the flags are Debian 12's.
set(HARDENING_COMPILE_OPTIONS
  -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security -fPIE)
set(HARDENING_LINK_OPTIONS -pie LINKER:-z,relro LINKER:-z,now)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  set(HARDENING_COMPILE_OPTIONS)
  set(HARDENING_LINK_OPTIONS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-g|^-O|-prefix-map=")
    if(kind STREQUAL LDFLAGS)
      list(APPEND HARDENING_LINK_OPTIONS ${flags})
    else()
      list(APPEND HARDENING_COMPILE_OPTIONS ${flags})
    endif()
  endforeach()
endif()
list(JOIN HARDENING_COMPILE_OPTIONS " " compiling)
list(JOIN HARDENING_LINK_OPTIONS " " linking)
message(STATUS "Hardened: ${compiling}; linked with ${linking}")

add_compile_options(${HARDENING_COMPILE_OPTIONS})
add_link_options(${HARDENING_LINK_OPTIONS})
