# The plot of the test function, shared by the window, the saved pictures
# and the companion program's plot.
rownania_add_library(rownania_function_chart
  function_chart.h
  function_chart.cpp
  PUBLIC Qt6::Charts Qt6::Widgets rownania_solve
)
