add_test(NAME cli_end_to_end COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli_test.sh $<TARGET_FILE:rownania-cli>)

# Finding the helper programs, and refusing folders others can change.
add_executable(helper_program_test ${CMAKE_CURRENT_LIST_DIR}/helper_program_test.cpp)
target_link_libraries(helper_program_test PRIVATE rownania_helper_program GTest::gtest_main)
gtest_discover_tests(helper_program_test)
