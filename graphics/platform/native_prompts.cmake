# Native popup menus of the editor window, with their tests under wine (keys
# sent through SendInput drive the modal menu). Included from this folder's
# CMakeLists.txt.

add_library(ikit_native_menus STATIC ${CMAKE_CURRENT_LIST_DIR}/native_menu.cpp)
target_include_directories(ikit_native_menus PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ikit_native_menus PUBLIC ikit_platform_services user32)

quillorn_wine_test(native_menu_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/native_menu_test.cpp
  LIBS ikit_native_menus ikit_graphics_app)
quillorn_check_imports(native_menu_tests_imports native_menu_tests)
quillorn_desktop_test(native_menu_tests)

# The editor window's menus and EDIT text entry, once the window layer exists.
if(TARGET ikit_platform)
  foreach(lib ikit_platform ikit_platform_app)
    target_sources(${lib} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/native_menu_win.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/native_text_entry.cpp)
    target_link_libraries(${lib} PUBLIC ikit_native_menus)
  endforeach()

  quillorn_wine_test(native_text_entry_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/native_text_entry_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/editor_test_host.cpp
            ${CMAKE_SOURCE_DIR}/graphics/tests/recording_delegate.cpp
    LIBS ikit_platform_app)
  quillorn_desktop_test(native_text_entry_tests)
endif()
