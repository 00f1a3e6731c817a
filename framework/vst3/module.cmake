# VST3 modules as bundles, the test module and the host tests that load them.
# Included from this folder's CMakeLists.txt after the VST3 layer's libraries.

set(IKIT_VST3_DIR ${CMAKE_CURRENT_LIST_DIR})

# ikit_add_vst3_module(TARGET BUNDLE name SOURCES ... [LIBS ...])
# A module with only Windows imports, exporting the entry points by ordinal,
# at <build>/<name>.vst3/Contents/x86_64-win/<name>.vst3 (the bundle layout
# hosts scan for).
function(ikit_add_vst3_module target)
  cmake_parse_arguments(M "" "BUNDLE" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${M_SOURCES} ${IKIT_VST3_DIR}/module_entry.cpp ${IKIT_VST3_DIR}/module_exports.def)
  target_link_libraries(${target} PRIVATE ${M_LIBS} vst3_layer ikit_core)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".vst3"
    OUTPUT_NAME ${M_BUNDLE}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${M_BUNDLE}.vst3/Contents/x86_64-win)
  quillorn_check_imports(${target}_imports ${target})
endfunction()

# ikit_add_vst3_host_test(NAME MODULE target SOURCES ... [NO_TEST])
# A host test program that finds the module's file relative to itself
# (VST3_MODULE_PATH) and is built after it; NO_TEST as for quillorn_wine_test.
function(ikit_add_vst3_host_test name)
  cmake_parse_arguments(H "NO_TEST" "MODULE" "SOURCES" ${ARGN})
  if(H_NO_TEST)
    set(no_test NO_TEST)
  endif()
  quillorn_wine_test(${name} ${no_test}
    SOURCES ${H_SOURCES}
      ${IKIT_VST3_DIR}/host_test/loaded_module.cpp
      ${IKIT_VST3_DIR}/host_test/hosted_plugin.cpp
    LIBS vst3_testing)
  get_target_property(bundle ${H_MODULE} OUTPUT_NAME)
  get_target_property(folder ${H_MODULE} LIBRARY_OUTPUT_DIRECTORY)
  file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR} ${folder}/${bundle}.vst3)
  target_compile_definitions(${name} PRIVATE VST3_MODULE_PATH="${relative}")
  add_dependencies(${name} ${H_MODULE})
endfunction()

ikit_add_vst3_module(vst3_test_effect_module
  BUNDLE TestEffect
  SOURCES ${IKIT_VST3_DIR}/host_test/test_effect_module.cpp)

ikit_add_vst3_host_test(vst3_module_tests
  MODULE vst3_test_effect_module
  SOURCES
    ${IKIT_VST3_DIR}/host_test/module_entry_test.cpp
    ${IKIT_VST3_DIR}/host_test/module_factory_race_test.cpp
    ${IKIT_VST3_DIR}/host_test/host_road_test.cpp)

# The real wrapper behind a bundle, with the wrapper's own test plug-in.
ikit_add_vst3_module(vst3_wrapper_test_module
  BUNDLE WrapperTest
  SOURCES
    ${IKIT_VST3_DIR}/host_test/wrapper_module.cpp
    ${IKIT_VST3_DIR}/tests/wrapper_test_plugin.cpp
  LIBS ikit_vst3 vst3_testing)

ikit_add_vst3_host_test(vst3_wrapper_module_tests
  MODULE vst3_wrapper_test_module
  SOURCES ${IKIT_VST3_DIR}/host_test/wrapper_module_test.cpp)

# The deliverable, once the product's registration exists.
if(EXISTS ${CMAKE_SOURCE_DIR}/plugin/quillorn_module.cpp)
  include(${CMAKE_SOURCE_DIR}/plugin/vst3_module.cmake)
endif()
