# The functions of typed expressions against MPFR: 20000 arguments per range
# in the ordinary run, half a million per range in the long one (label
# "long"; every function has two ranges or more, so a million arguments or
# more per function; some minutes, a tenth of that under the sanitizers).
add_executable(rounded_functions_test rounded_functions_test.cpp)
target_link_libraries(rounded_functions_test PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
gtest_discover_tests(rounded_functions_test)

add_executable(rounded_functions_test_long rounded_functions_test.cpp)
target_link_libraries(rounded_functions_test_long PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
if(ROWNANIA_SANITIZE)
  target_compile_definitions(rounded_functions_test_long PRIVATE ROUNDED_ARGUMENTS_PER_RANGE=50000)
else()
  target_compile_definitions(rounded_functions_test_long PRIVATE ROUNDED_ARGUMENTS_PER_RANGE=500000)
endif()
add_test(NAME rounded_functions_long COMMAND rounded_functions_test_long)
set_tests_properties(rounded_functions_long PROPERTIES LABELS long TIMEOUT 3600)
