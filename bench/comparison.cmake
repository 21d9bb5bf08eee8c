target_sources(rownania-bench PRIVATE comparison_bench.cpp basins_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_compare_window)
