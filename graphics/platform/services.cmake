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
