# Framework bases: editor delegate, plug-in base, API base and processor base,
# with the rings, host table and channel configurations they stand on.
# Included from framework/CMakeLists.txt after ikit_core is defined.

set(IKIT_BASES_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(ikit_bases STATIC
  ${IKIT_BASES_DIR}/ring_records.cpp
  ${IKIT_BASES_DIR}/known_host.cpp
  ${IKIT_BASES_DIR}/channel_io.cpp
  ${IKIT_BASES_DIR}/sample_convert.cpp
  ${IKIT_BASES_DIR}/latency_delay_line.cpp
  ${IKIT_BASES_DIR}/processor_base.cpp
  ${IKIT_BASES_DIR}/chunk_io.cpp
  ${IKIT_BASES_DIR}/editor_size.cpp
  ${IKIT_BASES_DIR}/editor_bridge.cpp
  ${IKIT_BASES_DIR}/gfx_editor_bridge.cpp
  ${IKIT_BASES_DIR}/preset_slot.cpp
  ${IKIT_BASES_DIR}/param_serialization.cpp
  ${IKIT_BASES_DIR}/plugin_base.cpp
  ${IKIT_BASES_DIR}/time_stamp.cpp
  ${IKIT_BASES_DIR}/api_base.cpp
)
target_include_directories(ikit_bases PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(ikit_bases PUBLIC ikit_core)

quillorn_wine_test(framework_bases_tests
  SOURCES
    ${IKIT_BASES_DIR}/tests/message_ring_tests.cpp
    ${IKIT_BASES_DIR}/tests/known_host_tests.cpp
    ${IKIT_BASES_DIR}/tests/channel_io_tests.cpp
    ${IKIT_BASES_DIR}/tests/processor_base_tests.cpp
    ${IKIT_BASES_DIR}/tests/chunk_io_tests.cpp
    ${IKIT_BASES_DIR}/tests/editor_bridge_tests.cpp
    ${IKIT_BASES_DIR}/tests/plugin_base_tests.cpp
    ${IKIT_BASES_DIR}/tests/api_base_tests.cpp
  LIBS ikit_bases)
quillorn_check_imports(framework_bases_tests_imports framework_bases_tests)
