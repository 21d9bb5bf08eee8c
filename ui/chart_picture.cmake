# The chart as SVG, PDF, PNG and metafile pictures, and for the clipboard.
add_library(rownania_chart_picture STATIC
  ${CMAKE_CURRENT_LIST_DIR}/picture_format.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_picture.h
  ${CMAKE_CURRENT_LIST_DIR}/chart_picture.cpp
)
target_include_directories(rownania_chart_picture PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_chart_picture PUBLIC rownania_chart_export rownania_safe_file
  Qt6::Svg Qt6::Charts Qt6::Widgets)
