# ctest entries for the native engine programs built by the native subproject.
set(native_bin ${CMAKE_BINARY_DIR}/native)
add_test(NAME engine_native_asan_ubsan COMMAND ${native_bin}/engine_tests_asan --gtest_brief=1)
add_test(NAME engine_native_tsan COMMAND ${native_bin}/engine_tests_tsan --gtest_brief=1)
set_tests_properties(engine_native_asan_ubsan PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
set_tests_properties(engine_native_tsan PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")

include(${CMAKE_SOURCE_DIR}/graphics/vector/sources.cmake)
if(QUILLORN_VECTOR_TEST_SOURCES)
  add_test(NAME vector_native_asan_ubsan COMMAND ${native_bin}/vector_tests_asan --gtest_brief=1)
  set_tests_properties(vector_native_asan_ubsan PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
