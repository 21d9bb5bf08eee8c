# The chart's context menu: save as SVG, PDF, PNG or metafile, and copy.
rownania_add_library(rownania_plot_export
  plot_export.h
  plot_export.cpp
  PUBLIC rownania_window rownania_chart_picture rownania_format_save_dialog rownania_widgets
)
