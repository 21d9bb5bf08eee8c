# The plot of the test function, shared by the window, the saved pictures
# and the companion program's plot.
add_library(rownania_function_chart STATIC
  ${CMAKE_CURRENT_LIST_DIR}/function_chart.h
  ${CMAKE_CURRENT_LIST_DIR}/function_chart.cpp
)
target_include_directories(rownania_function_chart PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_function_chart PUBLIC Qt6::Charts Qt6::Widgets)
