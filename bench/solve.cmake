target_sources(rownania-bench PRIVATE solve_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_solve)
