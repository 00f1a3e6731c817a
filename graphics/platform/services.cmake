# Platform services of the editor window: clipboard, file drag-out, common
# dialogs, message boxes, shell launches, cursor shapes and UTF-16 text.
# Included from this folder's CMakeLists.txt.

add_library(ikit_platform_services STATIC
  ${CMAKE_CURRENT_LIST_DIR}/clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cursor_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drag_drop_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drop_files_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_ui_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf16_text.cpp)
target_include_directories(ikit_platform_services PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ikit_platform_services PUBLIC ikit_core ole32 shell32 comdlg32 wininet uuid)

quillorn_wine_test(platform_services_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/fake_platform_ui.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/service_helpers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/clipboard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/drag_drop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/dialogs_test.cpp
  LIBS ikit_platform_services)
quillorn_check_imports(platform_services_tests_imports platform_services_tests)

# The window layer's side of the services, once the window layer exists.
if(TARGET ikit_platform)
  foreach(lib ikit_platform ikit_platform_app)
    target_sources(${lib} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/igfx_win_services.cpp)
    target_link_libraries(${lib} PUBLIC ikit_platform_services)
  endforeach()

  quillorn_wine_test(platform_window_services_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/window_services_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/fake_platform_ui.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/editor_test_host.cpp
      ${CMAKE_SOURCE_DIR}/graphics/tests/recording_delegate.cpp
    RESOURCES ${QUILLORN_ROBOTO_RC}
    LIBS ikit_platform_app)
  quillorn_check_imports(platform_window_services_tests_imports platform_window_services_tests)
  quillorn_desktop_test(platform_window_services_tests)

  include(${CMAKE_SOURCE_DIR}/framework/vst3/view_host.cmake)
endif()
