# rownania: the program with its window.
add_executable(rownania ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(rownania PRIVATE rownania_window rownania_iterations rownania_plot_export rownania_compare_window)
target_compile_definitions(rownania PRIVATE ROWNANIA_APP_ID="${ROWNANIA_APP_ID}")
install(TARGETS rownania RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The save dialog's metafile preview runs as a program of its own.
add_dependencies(rownania rownania-wmf-preview)
