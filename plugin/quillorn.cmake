# The product's plug-in class over the VST3 wrapper, and its tests driven through
# the host-side doubles. Included from this folder's CMakeLists.txt.

add_library(quillorn_plugin STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ibstream_byte_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quillorn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quillorn_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quillorn_params.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quillorn_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quillorn_vst3_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quillorn_vst3_state.cpp)
# The editor opens on the window layer.
target_link_libraries(quillorn_plugin PUBLIC quillorn_model ikit_vst3 quillorn_editor ikit_platform)

file(GLOB QUILLORN_PLUGIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests/vst3/*.cpp)
quillorn_wine_test(quillorn_plugin_tests SOURCES ${QUILLORN_PLUGIN_TEST_SOURCES} LIBS quillorn_plugin vst3_testing)
quillorn_check_imports(quillorn_plugin_tests_imports quillorn_plugin_tests)
