# Glyph atlas: fonts, glyph cache, skyline packer, UTF-8 decoding, measuring.
list(APPEND QUILLORN_VECTOR_SOURCES
  ${QUILLORN_VECTOR_DIR}/font_atlas.cpp
  ${QUILLORN_VECTOR_DIR}/font_atlas_data_check.cpp
  ${QUILLORN_VECTOR_DIR}/font_atlas_glyphs.cpp
  ${QUILLORN_VECTOR_DIR}/font_atlas_stb.cpp
  ${QUILLORN_VECTOR_DIR}/font_atlas_text.cpp
  ${QUILLORN_VECTOR_DIR}/skyline_packer.cpp
  ${QUILLORN_VECTOR_DIR}/utf8_decoder.cpp)
list(APPEND QUILLORN_VECTOR_TEST_SOURCES
  ${QUILLORN_VECTOR_DIR}/tests/font_atlas_test.cpp
  ${QUILLORN_VECTOR_DIR}/tests/font_atlas_text_test.cpp
  ${QUILLORN_VECTOR_DIR}/tests/skyline_packer_test.cpp
  ${QUILLORN_VECTOR_DIR}/tests/font_atlas_test_font.cpp
  ${QUILLORN_VECTOR_DIR}/tests/utf8_decoder_test.cpp)
