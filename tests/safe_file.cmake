# Writing files safely, in child processes with a file-size limit or
# without the right to write the folder.
add_executable(safe_file_test ${CMAKE_CURRENT_LIST_DIR}/safe_file_test.cpp)
target_link_libraries(safe_file_test PRIVATE rownania_safe_file rownania_system_reason GTest::gtest_main)
gtest_discover_tests(safe_file_test)
