# Makes the static library orsel_<name> from every source file under the current folder, except those under the
# sub-folder EXCLUDE. PUBLIC and PRIVATE list what it links.
function(orsel_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "PUBLIC;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.cpp *.h)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${arg_EXCLUDE}/")
  endif()
  add_library(orsel_${name} STATIC ${sources})
  set_target_properties(orsel_${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(orsel_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(orsel_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()
