# Graphics core: value types, the graphics object with its controls, sizes,
# scales and input dispatch, and the control bases.

list(APPEND IKIT_GRAPHICS_SOURCES
  ${IKIT_GRAPHICS_DIR}/gesture_ledger.cpp
  ${IKIT_GRAPHICS_DIR}/igfx.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_input.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_prompts.cpp
  ${IKIT_GRAPHICS_DIR}/iwidget.cpp
  ${IKIT_GRAPHICS_DIR}/knob_widget_base.cpp
  ${IKIT_GRAPHICS_DIR}/shared_cache_users.cpp)

list(APPEND IKIT_GRAPHICS_TEST_SOURCES
  ${IKIT_GRAPHICS_DIR}/tests/recording_delegate.cpp
  ${IKIT_GRAPHICS_DIR}/tests/recording_gfx.cpp
  ${IKIT_GRAPHICS_DIR}/tests/test_controls.cpp
  ${IKIT_GRAPHICS_DIR}/tests/igfx_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/iwidget_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/value_types_test.cpp)
