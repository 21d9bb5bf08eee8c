# The chart as SVG, PDF, PNG and metafile pictures, and for the clipboard.
rownania_add_library(rownania_chart_picture
  picture_format.h
  chart_picture.h
  chart_picture.cpp
  PUBLIC rownania_chart_export rownania_safe_file Qt6::Svg Qt6::Charts Qt6::Widgets
)
