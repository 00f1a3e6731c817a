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
