# The window benchmarks' application has to end before main returns, so
# with them the benchmarks have a main of their own; without them, Google
# Benchmark's.
if(ROWNANIA_WITH_QT)
  target_sources(rownania-bench PRIVATE bench_application.cpp bench_main.cpp)
  target_link_libraries(rownania-bench PRIVATE Qt6::Widgets)
else()
  target_link_libraries(rownania-bench PRIVATE benchmark::benchmark_main)
endif()
