add_executable(rownania-bench core_bench.cpp soft_extended_bench.cpp rounded_functions_bench.cpp
  wide_float_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_core benchmark::benchmark)

# The whole-process worst case with the C library's expl and cosl, for
# bench/worst_case_time.sh.
add_executable(worst-case-reference worst_case_reference.cpp)
target_link_libraries(worst-case-reference PRIVATE rownania_core)
