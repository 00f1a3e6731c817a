# Prompts, popup menus, the host's context menu and the in-editor text entry
# on stb_textedit (included as <stb/stb_textedit.h> through the stb link folder).

list(APPEND IKIT_GRAPHICS_SOURCES
  ${IKIT_GRAPHICS_DIR}/popup_menu.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_prompts_host.cpp
  ${IKIT_GRAPHICS_DIR}/text_entry_widget.cpp
  ${IKIT_GRAPHICS_DIR}/text_entry_widget_engine.cpp
  ${IKIT_GRAPHICS_DIR}/text_entry_widget_text.cpp)

list(APPEND IKIT_GRAPHICS_INCLUDES ${CMAKE_BINARY_DIR}/stb_include)

list(APPEND IKIT_GRAPHICS_TEST_SOURCES
  ${IKIT_GRAPHICS_DIR}/tests/menu_test_gfx.cpp
  ${IKIT_GRAPHICS_DIR}/tests/prompts_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/text_entry_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/text_entry_text_test.cpp)

# The plug-in's prompts reach the host's context menu through the VST3
# wrapper behind the delegate; linked once the graphics library exists.
if(TARGET ikit_vst3)
  cmake_language(DEFER CALL target_link_libraries ikit_graphics PUBLIC ikit_vst3)

  # The host's context menu as a host sees it, through the wrapper's test plug-in.
  quillorn_wine_test(graphics_host_menu_tests
    SOURCES
      ${IKIT_GRAPHICS_DIR}/tests/host_menu_test.cpp
      ${IKIT_GRAPHICS_DIR}/tests/menu_test_gfx.cpp
      ${IKIT_GRAPHICS_DIR}/tests/recording_gfx.cpp
      ${CMAKE_SOURCE_DIR}/framework/vst3/tests/wrapper_test_plugin.cpp
    LIBS ikit_graphics ikit_vst3 vst3_testing)
endif()
