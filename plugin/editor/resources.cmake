# The editor's embedded resources: Roboto Regular from the system's font
# package (never committed) as "Roboto-Regular.ttf", and our logo as
# "veldranix_logo.svg". The plug-in module gets the script here; QUILLORN.exe,
# made later, adds QUILLORN_EDITOR_RC to its own sources.
get_directory_property(editor_font DIRECTORY ${CMAKE_SOURCE_DIR}/graphics/platform DEFINITION QUILLORN_ROBOTO_TTF)
set(QUILLORN_EDITOR_FONT ${editor_font})
set(QUILLORN_EDITOR_LOGO ${CMAKE_SOURCE_DIR}/resources/veldranix_logo.svg)
configure_file(${CMAKE_SOURCE_DIR}/resources/editor_resources.rc.in
               ${CMAKE_BINARY_DIR}/resources/editor_resources.rc @ONLY)
set(QUILLORN_EDITOR_RC ${CMAKE_BINARY_DIR}/resources/editor_resources.rc CACHE INTERNAL "")
if(TARGET quillorn_vst3)
  target_sources(quillorn_vst3 PRIVATE ${QUILLORN_EDITOR_RC})
endif()
