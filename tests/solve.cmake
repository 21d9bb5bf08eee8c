add_executable(solve_test solve_test.cpp)
target_link_libraries(solve_test PRIVATE rownania_solve GTest::gtest_main)
gtest_discover_tests(solve_test)

add_executable(outcome_sentences_test outcome_sentences_test.cpp)
target_link_libraries(outcome_sentences_test PRIVATE rownania_solve GTest::gtest_main)
gtest_discover_tests(outcome_sentences_test)

add_executable(comparison_test comparison_test.cpp)
target_link_libraries(comparison_test PRIVATE rownania_comparison GTest::gtest_main)
gtest_discover_tests(comparison_test)

# libFuzzer target: random functions from a small grammar through every
# method of the comparison, with a small cap and a time limit per input.
if(ROWNANIA_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(comparison_fuzz ${CMAKE_CURRENT_LIST_DIR}/comparison_fuzz.cpp)
  target_link_libraries(comparison_fuzz PRIVATE rownania_comparison)
  target_compile_options(comparison_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(comparison_fuzz PRIVATE -fsanitize=fuzzer)
  add_test(NAME comparison_fuzz COMMAND comparison_fuzz -max_total_time=30 -timeout=10 -max_len=200)
endif()

add_executable(problem_input_test problem_input_test.cpp)
target_link_libraries(problem_input_test PRIVATE rownania_comparison GTest::gtest_main)
gtest_discover_tests(problem_input_test)

add_executable(basins_test basins_test.cpp)
target_link_libraries(basins_test PRIVATE rownania_comparison GTest::gtest_main)
gtest_discover_tests(basins_test)

add_executable(command_line_test command_line_test.cpp)
target_link_libraries(command_line_test PRIVATE rownania_command_line GTest::gtest_main)
gtest_discover_tests(command_line_test)

# The browser page's SVG pictures: the plot of f and the picture of a step.
add_executable(svg_picture_test svg_picture_test.cpp)
target_link_libraries(svg_picture_test PRIVATE rownania_svg rownania_command_line GTest::gtest_main)
gtest_discover_tests(svg_picture_test)
