# Framework bases: editor delegate, plug-in base, API base and processor base,
# with the rings, host table and channel configurations they stand on.
# Included from framework/CMakeLists.txt after ikit_core is defined.

add_library(ikit_bases STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ring_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/known_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/channel_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sample_convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/latency_delay_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/processor_base.cpp
)
target_include_directories(ikit_bases PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ikit_bases PUBLIC ikit_core)

quillorn_wine_test(framework_bases_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/message_ring_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/known_host_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/channel_io_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/processor_base_tests.cpp
  LIBS ikit_bases)
