# Writing a file whole or not at all, and the file errors of saving.
add_library(rownania_safe_file STATIC
  ${CMAKE_CURRENT_LIST_DIR}/safe_file.h
  ${CMAKE_CURRENT_LIST_DIR}/safe_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_errors.h
)
target_include_directories(rownania_safe_file PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_safe_file PUBLIC Qt6::Core)
