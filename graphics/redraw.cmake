# Resources with the process-wide caches, and dirty-rectangle redraw.
list(APPEND IKIT_GRAPHICS_SOURCES
  ${IKIT_GRAPHICS_DIR}/igfx_redraw.cpp
  ${IKIT_GRAPHICS_DIR}/igfx_resources.cpp
  ${IKIT_GRAPHICS_DIR}/rect_list.cpp
  ${IKIT_GRAPHICS_DIR}/resource_caches.cpp
  ${IKIT_GRAPHICS_DIR}/resource_names.cpp
  ${IKIT_GRAPHICS_DIR}/shared_resource_cache.cpp)

list(APPEND IKIT_GRAPHICS_TEST_SOURCES
  ${IKIT_GRAPHICS_DIR}/tests/rect_list_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/redraw_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/resource_names_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/resource_test_gfx.cpp
  ${IKIT_GRAPHICS_DIR}/tests/resources_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/resources_threads_test.cpp
  ${IKIT_GRAPHICS_DIR}/tests/shared_resource_cache_test.cpp)

list(APPEND IKIT_GRAPHICS_TEST_RESOURCES ${IKIT_GRAPHICS_DIR}/tests/resources_test.rc)
