# The product's plug-in class over the standalone API class, and its tests.
# Included from framework/standalone/CMakeLists.txt once ikit_app exists.

set(QUILLORN_PLUGIN_DIR ${CMAKE_SOURCE_DIR}/plugin)
add_library(quillorn_app STATIC
  ${QUILLORN_PLUGIN_DIR}/quillorn.cpp
  ${QUILLORN_PLUGIN_DIR}/quillorn_app.cpp
  ${QUILLORN_PLUGIN_DIR}/quillorn_editor.cpp
  ${QUILLORN_PLUGIN_DIR}/quillorn_params.cpp
  ${QUILLORN_PLUGIN_DIR}/quillorn_process.cpp)
target_compile_definitions(quillorn_app PUBLIC IKIT_STANDALONE)
target_link_libraries(quillorn_app PUBLIC quillorn_model ikit_app)

file(GLOB QUILLORN_APP_TEST_SOURCES CONFIGURE_DEPENDS ${QUILLORN_PLUGIN_DIR}/tests/standalone/*.cpp)
quillorn_wine_test(quillorn_app_tests SOURCES ${QUILLORN_APP_TEST_SOURCES} LIBS quillorn_app)
# The device road starts the host on the real settings.ini, as the program does.
set_tests_properties(quillorn_app_tests PROPERTIES RESOURCE_LOCK quillorn_settings_ini)
quillorn_check_imports(quillorn_app_tests_imports quillorn_app_tests)
