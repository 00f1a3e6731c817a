# Renderer context: state, paints, transforms, path commands, flattening and
# fill/stroke tessellation, images.
list(APPEND QUILLORN_VECTOR_SOURCES
  ${QUILLORN_VECTOR_DIR}/vg_context.cpp
  ${QUILLORN_VECTOR_DIR}/vg_draw.cpp
  ${QUILLORN_VECTOR_DIR}/vg_expand.cpp
  ${QUILLORN_VECTOR_DIR}/vg_flatten.cpp
  ${QUILLORN_VECTOR_DIR}/vg_image.cpp
  ${QUILLORN_VECTOR_DIR}/vg_joins.cpp
  ${QUILLORN_VECTOR_DIR}/vg_paint.cpp
  ${QUILLORN_VECTOR_DIR}/vg_path.cpp
  ${QUILLORN_VECTOR_DIR}/vg_state.cpp
  ${QUILLORN_VECTOR_DIR}/vg_transform.cpp)
list(APPEND QUILLORN_VECTOR_TEST_SOURCES
  ${QUILLORN_VECTOR_DIR}/tests/vg_context_test.cpp
  ${QUILLORN_VECTOR_DIR}/tests/vg_geometry_test.cpp
  ${QUILLORN_VECTOR_DIR}/tests/vg_path_test.cpp
  ${QUILLORN_VECTOR_DIR}/tests/vg_recording_backend.cpp
  ${QUILLORN_VECTOR_DIR}/tests/vg_state_test.cpp)
