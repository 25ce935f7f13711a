# Lets the sources of `target` write `const char kData[] = {` + `#include "<file's name>.inc"` + `};`. It runs while
# configuring, and again when the file changes, so a cross-build needs no tool of its own.
function(orsel_embed_file target file)
  set(source "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  file(READ "${source}" hex HEX)
  string(REGEX REPLACE "(..)" "'\\\\x\\1'," characters "${hex}")
  cmake_path(GET file FILENAME name)
  file(CONFIGURE OUTPUT "embedded/${name}.inc" CONTENT "@characters@\n" @ONLY)
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/embedded")
endfunction()
