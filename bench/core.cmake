add_executable(rownania-bench core_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_core benchmark::benchmark_main)
