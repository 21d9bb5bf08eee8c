# The iteration window "Przebieg iteracji": tables, plots and the CSV file
# of the record the solve command fills, hung on the main window from
# outside by installIterationWindow.
rownania_add_library(rownania_iterations
  method_style.h
  plot_axes.h
  plot_axes.cpp
  iteration_table_model.h
  iteration_table_model.cpp
  convergence_plot.h
  convergence_plot.cpp
  step_plot.h
  step_plot.cpp
  step_panel.h
  step_panel.cpp
  iteration_csv.h
  iteration_csv.cpp
  handout_layout.h
  handout_layout.cpp
  handout_function_plot.h
  handout_function_plot.cpp
  iteration_report.h
  iteration_report.cpp
  iteration_window.h
  iteration_window.cpp
  iteration_window_access.h
  iteration_window_access.cpp
  install_iteration_window.h
  install_iteration_window.cpp
  PUBLIC rownania_window rownania_solve rownania_widgets rownania_safe_file rownania_function_chart rownania_plot_export Qt6::Widgets
)
