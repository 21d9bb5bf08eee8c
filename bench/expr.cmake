target_sources(rownania-bench PRIVATE expr_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_expr)
