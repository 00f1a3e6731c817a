# The deliverable QUILLORN.vst3 (<build>/QUILLORN.vst3/Contents/x86_64-win/QUILLORN.vst3)
# and the host test that runs it end to end. Included from
# framework/vst3/module.cmake, which brings the two functions used here.

ikit_add_vst3_module(quillorn_vst3
  BUNDLE QUILLORN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quillorn_module.cpp
  LIBS quillorn_plugin)
# The editor font's Apache-2.0 licence travels with the bundle (the font itself
# is embedded by plugin/editor/resources.cmake).
add_custom_command(TARGET quillorn_vst3 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/QUILLORN.vst3/Contents/Resources
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/Apache-2.0
          ${CMAKE_BINARY_DIR}/QUILLORN.vst3/Contents/Resources/Roboto-LICENSE.txt)

set(QUILLORN_HOST_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/vst3_host)
ikit_add_vst3_host_test(quillorn_vst3_host_tests
  MODULE quillorn_vst3
  SOURCES
    ${QUILLORN_HOST_TEST_DIR}/quillorn_info_test.cpp
    ${QUILLORN_HOST_TEST_DIR}/quillorn_audio_test.cpp
    ${QUILLORN_HOST_TEST_DIR}/quillorn_state_test.cpp
    ${QUILLORN_HOST_TEST_DIR}/quillorn_tail_test.cpp)
# The state record and the factory presets, to build the states it restores.
target_link_libraries(quillorn_vst3_host_tests PRIVATE quillorn_model)

# The editor end to end: the view attached to a real window, read back through
# the window's print road; the default page is saved as a PNG in the build folder.
ikit_add_vst3_host_test(quillorn_vst3_editor_tests
  MODULE quillorn_vst3
  SOURCES
    ${QUILLORN_HOST_TEST_DIR}/quillorn_editor_test.cpp
    ${CMAKE_SOURCE_DIR}/graphics/platform/tests/editor_test_host.cpp
    ${CMAKE_SOURCE_DIR}/graphics/tests/recording_delegate.cpp)
target_link_libraries(quillorn_vst3_editor_tests PRIVATE quillorn_model ikit_platform_app opengl32)
target_include_directories(quillorn_vst3_editor_tests SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/stb_include)
string(REPLACE "/" "\\\\" editor_png "Z:${CMAKE_BINARY_DIR}/quillorn_editor_default.png")
target_compile_definitions(quillorn_vst3_editor_tests PRIVATE QUILLORN_EDITOR_PNG="${editor_png}")
quillorn_test_frames(quillorn_vst3_editor_tests vst3_host)
# Alone: its host windows take the focus that other programs' keyboard-driven menus need.
set_tests_properties(quillorn_vst3_editor_tests PROPERTIES RUN_SERIAL TRUE)

# The editor at every display scale in a per-monitor DPI-aware host, in sessions
# of their own at 96 and 192 DPI on screens that hold the editor at 300 %.
ikit_add_vst3_host_test(quillorn_vst3_scale_tests NO_TEST
  MODULE quillorn_vst3
  SOURCES
    ${QUILLORN_HOST_TEST_DIR}/quillorn_scale_test.cpp
    ${CMAKE_SOURCE_DIR}/graphics/platform/tests/editor_test_host.cpp
    ${CMAKE_SOURCE_DIR}/graphics/tests/recording_delegate.cpp)
target_link_libraries(quillorn_vst3_scale_tests PRIVATE quillorn_model ikit_platform_app)
quillorn_test_frames(quillorn_vst3_scale_tests vst3_host)
foreach(dpi 96 192)
  quillorn_dpi_session(wine_scale${dpi} ${dpi} SCREEN 3600x2560x24)
  quillorn_session_test(quillorn_vst3_scale${dpi}_tests SESSION wine_scale${dpi} PROGRAM quillorn_vst3_scale_tests
                        ARGS --gtest_filter=*Dpi${dpi})
endforeach()
