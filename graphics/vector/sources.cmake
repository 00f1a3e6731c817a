# The vector renderer's processor-side files, shared by the Windows build and the
# native sanitizer build. Each piece lists its files in its own .cmake file.
set(QUILLORN_VECTOR_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUILLORN_VECTOR_SOURCES)
set(QUILLORN_VECTOR_TEST_SOURCES)
include(${QUILLORN_VECTOR_DIR}/font_atlas.cmake OPTIONAL)  # glyph atlas, packer, UTF-8
include(${QUILLORN_VECTOR_DIR}/context.cmake OPTIONAL)     # VgContext, paints, tessellation
include(${QUILLORN_VECTOR_DIR}/text.cmake OPTIONAL)        # text drawing, measuring, line breaking
# The editor's font, read where Debian installs it; tests measure real glyphs.
set(QUILLORN_TEST_FONT /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf)
