# The redraw benchmark: a plain timing program, built but not run by ctest
# (run it under wine with tools/wine-run). The frame benchmark draws on the
# recording test backend with its drawing calls turned into nothing.
if(TARGET ikit_graphics_app)
  add_executable(graphics_redraw_bench
    ${IKIT_GRAPHICS_DIR}/bench/bench_main.cpp
    ${IKIT_GRAPHICS_DIR}/bench/rect_list_bench.cpp
    ${IKIT_GRAPHICS_DIR}/bench/redraw_frame_bench.cpp
    ${IKIT_GRAPHICS_DIR}/tests/recording_delegate.cpp
    ${IKIT_GRAPHICS_DIR}/tests/recording_gfx.cpp)
  target_link_libraries(graphics_redraw_bench PRIVATE ikit_graphics_app)
endif()
