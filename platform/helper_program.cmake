# Finding the helper programs installed in libexec/rownania, without Qt.
include(GNUInstallDirs)
set(ROWNANIA_HELPER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/rownania)
file(RELATIVE_PATH ROWNANIA_HELPER_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/rownania)

add_library(rownania_helper_program STATIC
  ${CMAKE_CURRENT_LIST_DIR}/helper_program.h
  ${CMAKE_CURRENT_LIST_DIR}/helper_program.cpp
)
target_include_directories(rownania_helper_program PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(rownania_helper_program PRIVATE
  ROWNANIA_HELPER_DIR="${CMAKE_INSTALL_FULL_LIBEXECDIR}/rownania"
  ROWNANIA_HELPER_DIR_FROM_BIN="${ROWNANIA_HELPER_DIR_FROM_BIN}")
