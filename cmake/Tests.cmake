enable_testing()
include(GoogleTest)

function(add_test_program name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE tests)
  target_link_libraries(${name} PRIVATE GTest::gmock GTest::gmock_main PkgConfig::LOOPBACK)
  target_precompile_headers(${name} PRIVATE ${COMMON_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
  # Optimising the expansions of the test macros takes far longer than running them.
  # The fortified functions need an optimiser, so they are not asked for here.
  target_compile_options(${name} PRIVATE -O0 -U_FORTIFY_SOURCE)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 900)
endfunction()

glob_sources(sources tests/runtime/*.cpp)
add_test_program(runtime-tests ${sources} tests/support/LoopbackServer.cpp)
# Some tests look at what the renderer asks of its libraries.
# Some look at what litehtml makes of what the web view gives it.
target_link_libraries(runtime-tests PRIVATE drive PkgConfig::GRAPHICS litehtml)

glob_sources(sources tests/*.cpp EXCEPT "^tests/runtime/")
add_test_program(game-tests ${sources})
target_link_libraries(game-tests PRIVATE game game-drive)
add_dependencies(game-tests tavilune)

add_test(NAME command-line
  COMMAND ${PROJECT_SOURCE_DIR}/tests/app/command-line.sh ${PROJECT_BINARY_DIR})

if(NOT TAVILUNE_SANITIZE)
  add_test(NAME format COMMAND ${PROJECT_SOURCE_DIR}/tools/format.sh --check)
  # The package is made from the optimised build, so only that build checks it.
  add_test(NAME package
    COMMAND ${PROJECT_SOURCE_DIR}/tests/app/package.sh ${PROJECT_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
  set_tests_properties(package PROPERTIES TIMEOUT 300)
endif()

function(add_play_test name)
  add_test(NAME ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMAND tavilune-drive --out ${PROJECT_BINARY_DIR}/shots/${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS play TIMEOUT 900)
endfunction()

glob_sources(scripts tests/play/*.play)
foreach(script ${scripts})
  string(REGEX REPLACE "^tests/|\\.play$" "" name ${script})
  add_play_test(${name} ${script})
  if(script MATCHES "^tests/play/stages/")
    add_play_test(${name}.phone --screen 1170x2532 --platform ios ${script})
  endif()
endforeach()
