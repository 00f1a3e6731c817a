# The product's plug-in class over the standalone API class, the program
# QUILLORN.exe built on it, and their tests.
# Included from framework/standalone/CMakeLists.txt once ikit_app exists.

set(QUILLORN_PLUGIN_DIR ${CMAKE_SOURCE_DIR}/plugin)
add_library(quillorn_app STATIC
  ${QUILLORN_PLUGIN_DIR}/quillorn.cpp
  ${QUILLORN_PLUGIN_DIR}/quillorn_app.cpp
  ${QUILLORN_PLUGIN_DIR}/quillorn_editor.cpp
  ${QUILLORN_PLUGIN_DIR}/quillorn_params.cpp
  ${QUILLORN_PLUGIN_DIR}/quillorn_process.cpp)
target_compile_definitions(quillorn_app PUBLIC IKIT_STANDALONE)
target_link_libraries(quillorn_app PUBLIC quillorn_model ikit_app quillorn_editor_app ikit_platform_app)

file(GLOB QUILLORN_APP_TEST_SOURCES CONFIGURE_DEPENDS ${QUILLORN_PLUGIN_DIR}/tests/standalone/*.cpp)
quillorn_wine_test(quillorn_app_tests SOURCES ${QUILLORN_APP_TEST_SOURCES} LIBS quillorn_app)
# The device road starts the host on the real settings.ini, as the program does.
set_tests_properties(quillorn_app_tests PROPERTIES RESOURCE_LOCK quillorn_settings_ini)
quillorn_check_imports(quillorn_app_tests_imports quillorn_app_tests)

if(NOT TARGET ikit_app_main)
  return()
endif()

# QUILLORN.exe: static, with its resources (and the framework's Preferences dialog).
add_executable(QUILLORN WIN32 ${CMAKE_SOURCE_DIR}/resources/quillorn.rc ${IKIT_APP_RESOURCES} ${QUILLORN_EDITOR_RC})
target_include_directories(QUILLORN PRIVATE ${CMAKE_SOURCE_DIR}/resources)
target_link_libraries(QUILLORN PRIVATE ikit_app_main quillorn_app)
set_target_properties(QUILLORN PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
quillorn_check_imports(QUILLORN_imports QUILLORN)

# The main window in process, over the product's editor. The window comes
# first: its need of the program's names draws in the product's factory.
quillorn_wine_test(quillorn_main_window_tests
  SOURCES ${QUILLORN_PLUGIN_DIR}/tests/main_window/main_window_test.cpp
  LIBS ikit_app_window quillorn_app
  RESOURCES ${CMAKE_SOURCE_DIR}/resources/quillorn.rc ${QUILLORN_EDITOR_RC})
target_include_directories(quillorn_main_window_tests PRIVATE ${CMAKE_SOURCE_DIR}/resources)
quillorn_check_imports(quillorn_main_window_tests_imports quillorn_main_window_tests)
quillorn_desktop_test(quillorn_main_window_tests)

# The program end to end, started from a test program under wine.
quillorn_wine_test(quillorn_exe_tests
  SOURCES ${QUILLORN_PLUGIN_DIR}/tests/program/quillorn_exe_test.cpp
          ${QUILLORN_PLUGIN_DIR}/tests/program/program_runner.cpp
  LIBS shell32)
target_compile_definitions(quillorn_exe_tests PRIVATE QUILLORN_PROGRAM_PATH="$<TARGET_FILE:QUILLORN>")
target_include_directories(quillorn_exe_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(quillorn_exe_tests SYSTEM PRIVATE ${IKIT_STB_INCLUDE})
add_dependencies(quillorn_exe_tests QUILLORN)
# Alone: its keys and foreground checks must not meet other programs' windows.
set_tests_properties(quillorn_exe_tests PROPERTIES RESOURCE_LOCK quillorn_settings_ini RUN_SERIAL TRUE)
