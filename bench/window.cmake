target_sources(rownania-bench PRIVATE window_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_window)
