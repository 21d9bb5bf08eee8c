# The chart's context menu: save as SVG, PDF, PNG or metafile, and copy.
add_library(rownania_plot_export STATIC
  ${CMAKE_CURRENT_LIST_DIR}/plot_export.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_export.cpp
)
target_include_directories(rownania_plot_export PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_plot_export PUBLIC rownania_window rownania_chart_picture
  rownania_format_save_dialog rownania_widgets)
