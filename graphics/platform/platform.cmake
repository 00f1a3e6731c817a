# The editor window (child window, OpenGL context, redraw clock, painting,
# input messages) and the window layer's fonts, in the two graphics flavours;
# their tests under wine. Roboto-Regular is embedded as a "ttf" resource from
# the system's font package at build time.
if(NOT TARGET ikit_drawing)
  return()
endif()
set(platform_dir ${CMAKE_CURRENT_LIST_DIR})

set(QUILLORN_ROBOTO_TTF /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf)
configure_file(${CMAKE_SOURCE_DIR}/resources/roboto_font.rc.in ${CMAKE_BINARY_DIR}/resources/roboto_font.rc @ONLY)
# Modules that carry the editor add this file to their sources.
set(QUILLORN_ROBOTO_RC ${CMAKE_BINARY_DIR}/resources/roboto_font.rc CACHE INTERNAL "")

set(IKIT_PLATFORM_SOURCES
  ${platform_dir}/igfx_win.cpp
  ${platform_dir}/igfx_win_fonts.cpp
  ${platform_dir}/igfx_win_gl.cpp
  ${platform_dir}/igfx_win_input.cpp
  ${platform_dir}/igfx_win_paint.cpp
  ${platform_dir}/input_translation.cpp
  ${platform_dir}/platform_font_caches.cpp
  ${platform_dir}/platform_font_loaders.cpp
  ${platform_dir}/sfnt_font_info.cpp
  ${platform_dir}/vblank_clock.cpp
  ${platform_dir}/win_font.cpp)
set(IKIT_PLATFORM_LIBS ikit_gl_loader opengl32 gdi32 user32 shell32 comctl32)

add_library(ikit_platform STATIC ${IKIT_PLATFORM_SOURCES})
target_link_libraries(ikit_platform PUBLIC ikit_drawing ${IKIT_PLATFORM_LIBS})
add_library(ikit_platform_app STATIC ${IKIT_PLATFORM_SOURCES})
target_link_libraries(ikit_platform_app PUBLIC ikit_drawing_app ${IKIT_PLATFORM_LIBS})

set(platform_test_dir ${platform_dir}/tests)
quillorn_wine_test(platform_tests
  SOURCES ${platform_test_dir}/sfnt_fixture.cpp
          ${platform_test_dir}/sfnt_font_info_test.cpp
          ${platform_test_dir}/editor_test_host.cpp
          ${platform_test_dir}/editor_teardown_test.cpp
          ${platform_test_dir}/editor_window_test.cpp
          ${platform_test_dir}/platform_fonts_test.cpp
          ${platform_test_dir}/vblank_clock_test.cpp
          ${platform_test_dir}/window_input_test.cpp
          ${CMAKE_SOURCE_DIR}/graphics/tests/recording_delegate.cpp
  RESOURCES ${QUILLORN_ROBOTO_RC}
  LIBS ikit_platform_app)
target_compile_definitions(platform_tests PRIVATE QUILLORN_TEST_FONT="${QUILLORN_ROBOTO_TTF}")
quillorn_test_frames(platform_tests platform)
quillorn_check_imports(platform_tests_imports platform_tests)
quillorn_desktop_test(platform_tests)

# The screen-scale tests run in wine sessions of their own at 144 and 192 DPI.
add_executable(platform_dpi_tests ${platform_test_dir}/dpi_scale_test.cpp ${platform_test_dir}/editor_test_host.cpp
                                  ${CMAKE_SOURCE_DIR}/graphics/tests/recording_delegate.cpp)
target_link_libraries(platform_dpi_tests PRIVATE ikit_platform_app GTest::gtest_main)
foreach(dpi 144 192)
  quillorn_dpi_session(wine_dpi${dpi} ${dpi})
  quillorn_session_test(platform_dpi${dpi}_tests SESSION wine_dpi${dpi} PROGRAM platform_dpi_tests)
endforeach()
