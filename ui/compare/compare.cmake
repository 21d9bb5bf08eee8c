# The comparison window "Porównanie metod": the methods of the table side by
# side on a typed function, hung on the main window from outside by
# installComparisonWindow.
rownania_add_library(rownania_compare_window
  comparison_help.h
  comparison_help.cpp
  comparison_models.h
  comparison_models.cpp
  comparison_plots.h
  comparison_plots.cpp
  comparison_report.h
  comparison_report.cpp
  comparison_window.h
  comparison_window.cpp
  comparison_window_access.h
  comparison_window_access.cpp
  elided_label.h
  elided_label.cpp
  install_comparison_window.h
  install_comparison_window.cpp
  PUBLIC rownania_comparison rownania_iterations rownania_plot_export rownania_window rownania_safe_file Qt6::Widgets
)
