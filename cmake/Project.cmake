# Shared dependencies and the helpers every folder's CMakeLists.txt uses.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS stacktrace_backtrace)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
include(GoogleTest)

# Stack traces with function names, files and lines: Boost.Stacktrace's libbacktrace
# back end reads the program's debug information (plain dladdr only names exported
# symbols, which an executable has none of).
add_library(game_stacktrace INTERFACE)
target_compile_definitions(game_stacktrace INTERFACE BOOST_STACKTRACE_LINK)
target_link_libraries(game_stacktrace INTERFACE Boost::stacktrace_backtrace ${CMAKE_DL_LIBS})

# The sanitizer build links every library of ours as a shared object: each test program
# would otherwise carry its own instrumented copy of the whole game, about half a gigabyte
# apiece. The other builds link statically, as the shipped client does.
if(CMAKE_BUILD_TYPE STREQUAL "Asan")
  set(GAME_LIBRARY_KIND SHARED)
else()
  set(GAME_LIBRARY_KIND STATIC)
endif()

# game_whole(<name> <library>) : an interface target that links <library> with every one
# of its objects, so that the modules' static registrations are kept (a shared object
# keeps them all by itself).
function(game_whole name library)
  add_library(${name} INTERFACE)
  if(GAME_LIBRARY_KIND STREQUAL "SHARED")
    target_link_libraries(${name} INTERFACE ${library})
  else()
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endif()
endfunction()

set(GAME_SRC_DIR "${CMAKE_SOURCE_DIR}/src")
set(GAME_RES_DIR "${CMAKE_SOURCE_DIR}/res")

# The folder's *.cpp files plus SOURCES given, into <out>.
macro(_game_sources out)
  cmake_parse_arguments(A "SAMPLE_DB;DESKTOP" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB ${out} CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(APPEND ${out} ${A_SOURCES})
endmacro()

# game_module(<target> [DEPS ...] [SOURCES ...]) : a library of the folder's *.cpp files
# (static, or shared in the sanitizer build; an interface library while it has none).
function(game_module target)
  _game_sources(_src ${ARGN})
  if(_src)
    add_library(${target} ${GAME_LIBRARY_KIND} ${_src})
    target_include_directories(${target} PUBLIC "${GAME_SRC_DIR}")
    target_link_libraries(${target} PUBLIC ${A_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${GAME_SRC_DIR}")
    target_link_libraries(${target} INTERFACE ${A_DEPS})
  endif()
endfunction()

# A program of the folder's sources, or nothing while it has none.
function(_game_program target)
  _game_sources(_src ${ARGN})
  if(NOT _src)
    message(STATUS "${target}: no sources yet, skipped")
    return()
  endif()
  add_executable(${target} ${_src})
  target_include_directories(${target} PRIVATE "${GAME_SRC_DIR}")
  target_link_libraries(${target} PRIVATE ${A_DEPS})
endfunction()

# The program's options: SAMPLE_DB renews the generated sample database (dbfile/game.db)
# before the program is built; DESKTOP links the desktop front end where it is built, with
# GAME_HAVE_DESKTOP=1. (game_db is defined by tools/, after tests/: it is named, not tested.)
function(_game_program_options target)
  cmake_parse_arguments(A "SAMPLE_DB;DESKTOP" "" "DEPS;SOURCES" ${ARGN})
  if(A_SAMPLE_DB)
    add_dependencies(${target} game_db)
  endif()
  if(A_DESKTOP AND TARGET platform_desktop)
    target_link_libraries(${target} PRIVATE platform_desktop)
    target_compile_definitions(${target} PRIVATE GAME_HAVE_DESKTOP=1)
  endif()
endfunction()

# game_test(<target> [DEPS ...] [SAMPLE_DB] [DESKTOP]) : one GoogleTest program of the
# folder's *.cpp files.
# The headers nearly every test program includes, compiled once into a precompiled header
# that every test program reuses: GoogleTest and GoogleMock, the ports with their signals
# (Boost.Signals2), the value, the director, the UI runtime, the window manager and the
# standard containers. Each test's source otherwise parses about 200,000 lines of them anew.
# The header is built by a small object library with a test program's flags (the usage
# requirements of game_app_whole, the test folder and the definitions), as reusing it asks.
function(_game_test_pch)
  if(TARGET game_test_pch)
    return()
  endif()
  set(_src "${CMAKE_BINARY_DIR}/game_test_pch.cpp")
  if(NOT EXISTS "${_src}")
    file(WRITE "${_src}" "// The precompiled header's own source: it holds nothing.\n")
  endif()
  add_library(game_test_pch OBJECT "${_src}")
  target_include_directories(game_test_pch PRIVATE "${GAME_SRC_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(game_test_pch PRIVATE game_app_whole GTest::gtest GTest::gmock)
  target_compile_definitions(game_test_pch PRIVATE
    GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_compile_options(game_test_pch PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  target_precompile_headers(game_test_pch PRIVATE
    <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set> <string>
    <vector>
    <gtest/gtest.h> <gmock/gmock.h>
    "${GAME_SRC_DIR}/platform/value/Value.h"
    "${GAME_SRC_DIR}/platform/engine/Director.h"
    "${GAME_SRC_DIR}/platform/ui/UI.h"
    "${GAME_SRC_DIR}/app/common/WndMgr.h"
    "${GAME_SRC_DIR}/app/control/uiPorts.h")
endfunction()

function(game_test target)
  cmake_parse_arguments(A "SAMPLE_DB;DESKTOP" "" "DEPS;SOURCES" ${ARGN})
  _game_program(${target} ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  _game_program_options(${target} ${ARGN})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The tests' own code is compiled with light optimisation in the default build: it is
  # the game's libraries that are measured and shipped at -O2, and a test's checks read the
  # same at -O1 (the floating-point rules are the project's, whatever the level).
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  # Programs of the game reuse the tests' precompiled header (a program over the platform
  # alone has other flags and parses its few headers itself); -Winvalid-pch says so should
  # a program's flags ever part from the header's.
  if(TARGET game_app_whole AND "game_app_whole" IN_LIST A_DEPS)
    _game_test_pch()
    target_precompile_headers(${target} REUSE_FROM game_test_pch)
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" PROPERTIES TIMEOUT 120)
endfunction()

# game_bench(<target> [DEPS ...] [SAMPLE_DB]) : one Google Benchmark program.
function(game_bench target)
  _game_program(${target} ${ARGN})
  if(TARGET ${target})
    target_link_libraries(${target} PRIVATE benchmark::benchmark)
    _game_program_options(${target} ${ARGN})
  endif()
endfunction()
