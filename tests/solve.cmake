add_executable(solve_test solve_test.cpp)
target_link_libraries(solve_test PRIVATE rownania_solve GTest::gtest_main)
gtest_discover_tests(solve_test)

add_executable(comparison_test comparison_test.cpp)
target_link_libraries(comparison_test PRIVATE rownania_comparison GTest::gtest_main)
gtest_discover_tests(comparison_test)
