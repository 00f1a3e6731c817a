# The VST3 wrapper over the framework bases: processor and controller in one
# object, parameter objects, state streams. Included from this folder's
# CMakeLists.txt once the layer libraries exist.

add_library(ikit_vst3 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_state_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_processor_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_parameter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_channel_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_midi_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_midi_out_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_midi_cc_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_speakers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ikit_vst3_keys.cpp)
target_link_libraries(ikit_vst3 PUBLIC ikit_bases vst3_layer)

quillorn_wine_test(vst3_wrapper_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/wrapper_test_plugin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wrapper_component_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wrapper_process_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wrapper_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wrapper_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wrapper_midi_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wrapper_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wrapper_keys_test.cpp
  LIBS ikit_vst3 vst3_testing)
quillorn_check_imports(vst3_wrapper_tests_imports vst3_wrapper_tests)
