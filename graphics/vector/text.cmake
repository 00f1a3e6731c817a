# Text on the renderer context: drawing, measuring, line breaking, font images.
list(APPEND QUILLORN_VECTOR_SOURCES
  ${QUILLORN_VECTOR_DIR}/vg_text.cpp
  ${QUILLORN_VECTOR_DIR}/vg_text_images.cpp
  ${QUILLORN_VECTOR_DIR}/vg_text_rows.cpp)
list(APPEND QUILLORN_VECTOR_TEST_SOURCES
  ${QUILLORN_VECTOR_DIR}/tests/vg_text_test.cpp
  ${QUILLORN_VECTOR_DIR}/tests/vg_text_rows_test.cpp)
