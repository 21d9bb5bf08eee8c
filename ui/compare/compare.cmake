# The comparison window "Porównanie metod": the methods of the table side by
# side on a typed function, hung on the main window from outside by
# InstallComparisonWindow.
add_library(rownania_compare_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/comparison_models.h
  ${CMAKE_CURRENT_LIST_DIR}/comparison_models.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comparison_plots.h
  ${CMAKE_CURRENT_LIST_DIR}/comparison_plots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comparison_window.h
  ${CMAKE_CURRENT_LIST_DIR}/comparison_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comparison_window_access.h
  ${CMAKE_CURRENT_LIST_DIR}/comparison_window_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install_comparison_window.h
  ${CMAKE_CURRENT_LIST_DIR}/install_comparison_window.cpp
)
target_include_directories(rownania_compare_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_compare_window PUBLIC rownania_comparison rownania_iterations rownania_plot_export
  rownania_window rownania_safe_file Qt6::Widgets)
