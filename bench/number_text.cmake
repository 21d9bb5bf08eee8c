# The number texts, both directions, the conversions of our own beside the
# C library's (strtold_l, to_chars). Qt-free, so it builds on its own.
add_executable(number-text-bench number_text_bench.cpp)
target_link_libraries(number-text-bench PRIVATE rownania_numtext benchmark::benchmark_main)
