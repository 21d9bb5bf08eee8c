# rownania_add_library(<name> <file>... [PUBLIC <target>...] [PRIVATE <target>...])
#
# A static library of the files a fragment names relative to its own folder.
# Its users include its headers from the top of the tree ("ui/formularz.h");
# PUBLIC and PRIVATE are the libraries it links, as target_link_libraries
# takes them.
function(rownania_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE")
  # Called from a fragment, CMAKE_CURRENT_LIST_DIR is the fragment's folder.
  list(TRANSFORM arg_UNPARSED_ARGUMENTS PREPEND "${CMAKE_CURRENT_LIST_DIR}/" OUTPUT_VARIABLE sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(arg_PUBLIC)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC})
  endif()
  if(arg_PRIVATE)
    target_link_libraries(${name} PRIVATE ${arg_PRIVATE})
  endif()
endfunction()
