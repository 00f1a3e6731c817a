# Windows test programs, run under wine by ctest.
#
#   quillorn_wine_test(NAME SOURCES a.cpp ... [LIBS lib ...] [RESOURCES x.rc ...] [NO_TEST])
#
# Builds NAME.exe against GoogleTest and registers it as one ctest entry that
# runs under the shared wine session (see tools/wine-session). With NO_TEST it
# is only built, for programs that run in sessions of their own:
#
#   quillorn_dpi_session(SESSION DPI [SCREEN WxHxD])
#   quillorn_session_test(NAME SESSION session PROGRAM target [ARGS ...])
#
# A session of its own at a DPI (see tools/dpi-session) in <build>/SESSION, set
# up and torn down around the tests that run in it; ARGS follow the program's
# GoogleTest options.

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
  cmake_parse_arguments(T "NO_TEST" "" "SOURCES;LIBS;RESOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_RESOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  if(NOT T_NO_TEST)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
  endif()
endfunction()

function(quillorn_dpi_session session dpi)
  cmake_parse_arguments(S "" "SCREEN" "" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/${session})
  add_test(NAME ${session}_start COMMAND ${CMAKE_SOURCE_DIR}/tools/dpi-session start ${dir} ${dpi} ${S_SCREEN})
  add_test(NAME ${session}_stop COMMAND ${CMAKE_SOURCE_DIR}/tools/dpi-session stop ${dir})
  set_tests_properties(${session}_start PROPERTIES FIXTURES_SETUP ${session})
  set_tests_properties(${session}_stop PROPERTIES FIXTURES_CLEANUP ${session})
endfunction()

function(quillorn_session_test name)
  cmake_parse_arguments(T "" "SESSION;PROGRAM" "ARGS" ${ARGN})
  # The session's own display, not the caller's, when it has one of its own.
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${CMAKE_SOURCE_DIR}/tools/wine-run
                   ${CMAKE_BINARY_DIR}/${T_SESSION} $<TARGET_FILE:${T_PROGRAM}> --gtest_brief=1 ${T_ARGS})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${T_SESSION} TIMEOUT 600)
endfunction()

# Every frame the target's tests read back is saved as a PNG under
# <build>/test-frames/FOLDER, for people to look at.
function(quillorn_test_frames target folder)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/graphics/tests/test_frame_png.cpp)
  string(REPLACE "/" "\\\\" frames "Z:${CMAKE_BINARY_DIR}/test-frames/${folder}")
  target_compile_definitions(${target} PRIVATE QUILLORN_TEST_FRAMES_DIR="${frames}")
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
