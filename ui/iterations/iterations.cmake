# The iteration window "Przebieg iteracji": tables, plots and the CSV file
# of the record the solve command fills, hung on the main window from
# outside by InstallIterationWindow.
add_library(rownania_iterations STATIC
  ${CMAKE_CURRENT_LIST_DIR}/method_style.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_axes.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_axes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iteration_table_model.h
  ${CMAKE_CURRENT_LIST_DIR}/iteration_table_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/convergence_plot.h
  ${CMAKE_CURRENT_LIST_DIR}/convergence_plot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/step_plot.h
  ${CMAKE_CURRENT_LIST_DIR}/step_plot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/step_panel.h
  ${CMAKE_CURRENT_LIST_DIR}/step_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iteration_csv.h
  ${CMAKE_CURRENT_LIST_DIR}/iteration_csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iteration_report.h
  ${CMAKE_CURRENT_LIST_DIR}/iteration_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iteration_window.h
  ${CMAKE_CURRENT_LIST_DIR}/iteration_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iteration_window_access.h
  ${CMAKE_CURRENT_LIST_DIR}/iteration_window_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install_iteration_window.h
  ${CMAKE_CURRENT_LIST_DIR}/install_iteration_window.cpp
)
target_include_directories(rownania_iterations PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_iterations PUBLIC rownania_window rownania_solve rownania_widgets rownania_safe_file
  rownania_function_chart rownania_plot_export Qt6::Widgets)
