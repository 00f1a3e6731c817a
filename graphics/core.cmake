# Graphics core: value types, the graphics object with its controls, sizes,
# scales and input dispatch, and the control bases.

list(APPEND IKIT_GRAPHICS_SOURCES
  ${IKIT_GRAPHICS_DIR}/gesture_ledger.cpp
  ${IKIT_GRAPHICS_DIR}/igfx.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_input.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_prompts.cpp
  ${IKIT_GRAPHICS_DIR}/iwidget.cpp
  ${IKIT_GRAPHICS_DIR}/knob_widget_base.cpp)

list(APPEND IKIT_GRAPHICS_TEST_SOURCES
  ${IKIT_GRAPHICS_DIR}/tests/recording_delegate.cpp
  ${IKIT_GRAPHICS_DIR}/tests/recording_gfx.cpp
  ${IKIT_GRAPHICS_DIR}/tests/test_controls.cpp
  ${IKIT_GRAPHICS_DIR}/tests/igfx_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/input_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/iwidget_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/value_types_test.cpp)

# Edit gestures as a host sees them, through the VST3 wrapper's test plug-in.
if(TARGET ikit_vst3)
  quillorn_wine_test(graphics_gesture_tests
    SOURCES
      ${IKIT_GRAPHICS_DIR}/tests/gesture_host_test.cpp
      ${IKIT_GRAPHICS_DIR}/tests/recording_delegate.cpp
      ${IKIT_GRAPHICS_DIR}/tests/recording_gfx.cpp
      ${IKIT_GRAPHICS_DIR}/tests/test_controls.cpp
      ${CMAKE_SOURCE_DIR}/framework/vst3/tests/wrapper_test_plugin.cpp
    LIBS ikit_graphics ikit_vst3 vst3_testing)
endif()
