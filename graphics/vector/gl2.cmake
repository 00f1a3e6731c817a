# The renderer's OpenGL 2 back end and off-screen framebuffers (Windows only),
# their pixel tests under wine (a hidden window's GL context, glReadPixels) and
# the frame benchmark. GL entry points come from the pointer table that the
# platform loader (graphics/platform, added later by name) fills.
if(NOT TARGET ikit_vector)
  return()
endif()
set(gl2_dir ${CMAKE_CURRENT_LIST_DIR})

add_library(ikit_vector_gl STATIC
  ${gl2_dir}/gl2_backend.cpp
  ${gl2_dir}/gl2_flush.cpp
  ${gl2_dir}/gl2_paint.cpp
  ${gl2_dir}/gl2_record.cpp
  ${gl2_dir}/gl2_shader.cpp
  ${gl2_dir}/gl2_textures.cpp
  ${gl2_dir}/layer_framebuffer.cpp)
target_link_libraries(ikit_vector_gl PUBLIC ikit_vector)

set(gl2_test_dir ${gl2_dir}/tests/gl)
quillorn_wine_test(vector_gl_tests
  SOURCES ${gl2_test_dir}/gl_test_window.cpp
          ${gl2_test_dir}/gl_test_frame.cpp
          ${gl2_test_dir}/stb_reference.cpp
          ${gl2_dir}/tests/font_atlas_test_font.cpp
          ${gl2_test_dir}/gl2_fill_test.cpp
          ${gl2_test_dir}/gl2_stroke_test.cpp
          ${gl2_test_dir}/gl2_paint_test.cpp
          ${gl2_test_dir}/gl2_backend_test.cpp
          ${gl2_test_dir}/gl2_text_test.cpp
  LIBS ikit_vector_gl ikit_gl_loader opengl32 gdi32 user32)
target_compile_definitions(vector_gl_tests PRIVATE QUILLORN_TEST_FONT="${QUILLORN_TEST_FONT}")
quillorn_test_frames(vector_gl_tests vector)
quillorn_check_imports(vector_gl_tests_imports vector_gl_tests)

add_executable(vector_gl_bench ${gl2_dir}/bench/frame_bench.cpp ${gl2_dir}/bench/bench_scene.cpp
                               ${gl2_test_dir}/gl_test_window.cpp ${gl2_dir}/tests/font_atlas_test_font.cpp)
target_link_libraries(vector_gl_bench PRIVATE ikit_vector_gl ikit_gl_loader opengl32 gdi32 user32)
target_compile_definitions(vector_gl_bench PRIVATE QUILLORN_TEST_FONT="${QUILLORN_TEST_FONT}")
