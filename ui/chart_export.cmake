# The chart export: the chart as a placeable Windows metafile, through the
# picture-save dialog.
rownania_add_library(rownania_chart_export
  chart_export.h
  chart_export.cpp
  PUBLIC rownania_wmf rownania_save_dialog rownania_safe_file Qt6::Charts Qt6::Widgets
)
