# The deliverable QUILLORN.vst3 (<build>/QUILLORN.vst3/Contents/x86_64-win/QUILLORN.vst3)
# and the host test that runs it end to end. Included from
# framework/vst3/module.cmake, which brings the two functions used here.

ikit_add_vst3_module(quillorn_vst3
  BUNDLE QUILLORN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quillorn_module.cpp
  LIBS quillorn_plugin)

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
