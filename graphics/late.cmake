# The redraw benchmark: a plain timing program, built but not run by ctest
# (run it under wine with tools/wine-run).
if(TARGET ikit_graphics_app)
  add_executable(graphics_redraw_bench
    ${IKIT_GRAPHICS_DIR}/bench/bench_main.cpp
    ${IKIT_GRAPHICS_DIR}/bench/rect_list_bench.cpp)
  target_link_libraries(graphics_redraw_bench PRIVATE ikit_graphics_app)
endif()
