# The editor view end to end: a test module whose editor runs on the real
# window layer, and the host test that attaches it to a window of its own.
# Included by the platform layer's build once the window layer exists.

set(IKIT_VST3_DIR ${CMAKE_SOURCE_DIR}/framework/vst3)

ikit_add_vst3_module(vst3_view_test_module
  BUNDLE ViewTest
  SOURCES
    ${IKIT_VST3_DIR}/host_test/view_test_module.cpp
    ${IKIT_VST3_DIR}/tests/wrapper_test_plugin.cpp
    ${QUILLORN_ROBOTO_RC}
  LIBS ikit_vst3 ikit_platform vst3_testing)

ikit_add_vst3_host_test(vst3_view_host_tests
  MODULE vst3_view_test_module
  SOURCES
    ${IKIT_VST3_DIR}/host_test/view_host_test.cpp
    ${CMAKE_SOURCE_DIR}/graphics/platform/tests/editor_test_host.cpp
    ${CMAKE_SOURCE_DIR}/graphics/tests/recording_delegate.cpp)
target_link_libraries(vst3_view_host_tests PRIVATE ikit_platform_app opengl32)
quillorn_desktop_test(vst3_view_host_tests)
