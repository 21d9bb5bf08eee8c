add_executable(core_test core_test.cpp)
target_link_libraries(core_test PRIVATE rownania_core GTest::gtest_main)
gtest_discover_tests(core_test)

add_executable(method_table_test method_table_test.cpp)
target_link_libraries(method_table_test PRIVATE rownania_core GTest::gtest_main)
gtest_discover_tests(method_table_test)

add_executable(methods_test methods_test.cpp)
target_link_libraries(methods_test PRIVATE rownania_core GTest::gtest_main)
gtest_discover_tests(methods_test)
