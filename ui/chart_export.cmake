# The chart export: the chart as a placeable Windows metafile, through the
# picture-save dialog.
add_library(rownania_chart_export STATIC
  ${CMAKE_CURRENT_LIST_DIR}/chart_export.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_export.cpp
)
target_include_directories(rownania_chart_export PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_chart_export PUBLIC rownania_wmf rownania_save_dialog rownania_safe_file Qt6::Charts Qt6::Widgets)
