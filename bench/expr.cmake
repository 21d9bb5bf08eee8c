target_sources(rownania-bench PRIVATE expr_bench.cpp evaluator_pairs_bench.cpp)
target_link_libraries(rownania-bench PRIVATE rownania_expr)

# muParser only for the pairs beside a double-precision parser; the program
# itself never links it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)
target_link_libraries(rownania-bench PRIVATE PkgConfig::MUPARSER)
