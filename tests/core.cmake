add_executable(core_test core_test.cpp)
target_link_libraries(core_test PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
gtest_discover_tests(core_test)

# exp and cos against the C library's long double functions: the x87 unit's.
if(NOT ROWNANIA_SOFT_EXTENDED)
  add_executable(core_c_library_test core_c_library_test.cpp)
  target_link_libraries(core_c_library_test PRIVATE rownania_core GTest::gtest_main)
  gtest_discover_tests(core_c_library_test)
endif()

add_executable(method_table_test method_table_test.cpp)
target_link_libraries(method_table_test PRIVATE rownania_core GTest::gtest_main)
gtest_discover_tests(method_table_test)

add_executable(methods_test methods_test.cpp)
target_link_libraries(methods_test PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
gtest_discover_tests(methods_test)

add_executable(manual_pages_test manual_pages_test.cpp)
target_link_libraries(manual_pages_test PRIVATE rownania_core GTest::gtest_main)
target_compile_definitions(manual_pages_test PRIVATE ROWNANIA_MAN_DIR="${ROWNANIA_MAN_DIR}")
add_dependencies(manual_pages_test rownania_man_pages)
gtest_discover_tests(manual_pages_test)

add_executable(stopping_rules_test stopping_rules_test.cpp)
target_link_libraries(stopping_rules_test PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
gtest_discover_tests(stopping_rules_test)
