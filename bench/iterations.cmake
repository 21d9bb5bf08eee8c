target_sources(rownania-bench PRIVATE iteration_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_iterations)
