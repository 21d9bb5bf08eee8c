target_sources(rownania-bench PRIVATE solve_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_solve)

# The comparison's peak memory at a cap of choice, for
# bench/comparison_memory.sh.
add_executable(comparison-memory comparison_memory.cpp)
target_link_libraries(comparison-memory PRIVATE rownania_comparison)
