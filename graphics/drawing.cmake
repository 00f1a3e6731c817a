# Drawing operations, SVG drawing, offscreen layers, the shadow blur and the
# corner resizer. nanosvg's header comes from tools/fetch-nanosvg into the build folder.

list(APPEND IKIT_GRAPHICS_SOURCES
  ${IKIT_GRAPHICS_DIR}/corner_resizer_widget.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_drawing.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_images.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_layers.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_paths.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_plots.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_svg.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_text.cpp
  ${IKIT_GRAPHICS_DIR}/shadow_blur.cpp
  ${IKIT_GRAPHICS_DIR}/svg_nanosvg.cpp
  ${IKIT_GRAPHICS_DIR}/svg_paint.cpp)

list(APPEND IKIT_GRAPHICS_TEST_SOURCES
  ${IKIT_GRAPHICS_DIR}/tests/corner_resizer_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/drawing_calls_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/drawing_recorder.cpp
  ${IKIT_GRAPHICS_DIR}/tests/offscreen_layer_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/shadow_blur_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/svg_drawing_test.cpp)

list(APPEND IKIT_GRAPHICS_INCLUDES ${CMAKE_BINARY_DIR}/nanosvg)
if(NOT EXISTS ${CMAKE_BINARY_DIR}/nanosvg/nanosvg.h)
  # A build folder configured without tools/build-all fetches it here.
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/fetch-nanosvg ${CMAKE_BINARY_DIR}
                  RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "tools/fetch-nanosvg failed: nanosvg.h is missing")
  endif()
endif()
