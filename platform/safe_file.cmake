# Writing a file whole or not at all, and the file errors of saving.
rownania_add_library(rownania_safe_file
  safe_file.h
  safe_file.cpp
  file_errors.h
  PUBLIC Qt6::Core
)
