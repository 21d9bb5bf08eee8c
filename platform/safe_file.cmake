# Writing a file whole or not at all, and the file errors of saving.
rownania_add_library(rownania_safe_file
  safe_file.h
  safe_file.cpp
  save_target.h
  save_target.cpp
  file_errors.h
  PUBLIC Qt6::Core
  PRIVATE rownania_system_reason
)
