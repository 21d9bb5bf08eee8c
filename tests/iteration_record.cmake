# The record of a command's iterations and its texts: plain C++, no Qt.
add_executable(iteration_record_test ${CMAKE_CURRENT_LIST_DIR}/iteration_record_test.cpp)
target_link_libraries(iteration_record_test PRIVATE rownania_solve rownania_test_mpfr GTest::gtest_main)
gtest_discover_tests(iteration_record_test)
