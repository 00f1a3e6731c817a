# Windows test programs, run under wine by ctest.
#
#   quillorn_wine_test(NAME SOURCES a.cpp ... [LIBS lib ...] [RESOURCES x.rc ...])
#
# Builds NAME.exe against GoogleTest and registers it as one ctest entry that
# runs under the shared wine session (see tools/wine-session).

set(QUILLORN_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run ${QUILLORN_WINE_DIR})

# GoogleTest from Debian's sources, built with the cross compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

add_test(NAME wine_session_start
         COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-session start ${QUILLORN_WINE_DIR})
add_test(NAME wine_session_stop
         COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-session stop ${QUILLORN_WINE_DIR})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine)

function(quillorn_wine_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;RESOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_RESOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
endfunction()

# Tests that take the keyboard focus, the foreground window or the pointer of the
# session's desktop (SendInput, visible windows) would steal them from one
# another: each holds the desktop while it runs. Programs run alone
# (RUN_SERIAL) need no lock.
function(quillorn_desktop_test name)
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK quillorn_desktop)
endfunction()

# A Windows binary may import only what Windows itself ships.
function(quillorn_check_imports name target)
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tools/check-imports ${CMAKE_OBJDUMP} $<TARGET_FILE:${target}>)
endfunction()
