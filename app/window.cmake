# rownania: the program with its window.
add_executable(rownania ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(rownania PRIVATE rownania_window rownania_plot_export)
