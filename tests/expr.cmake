add_executable(expr_test ${CMAKE_CURRENT_LIST_DIR}/expr_test.cpp)
target_link_libraries(expr_test PRIVATE rownania_expr GTest::gtest_main)
gtest_discover_tests(expr_test)
