# exp and cos against MPFR: 200000 arguments per range in the ordinary run
# (a quarter of that under the sanitizers, which slow the fast path down about
# fivefold), millions in the long run, which only `make test-mathlib-long`
# builds and runs.
add_executable(mathlib_test mathlib_test.cpp)
target_link_libraries(mathlib_test PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
if(ROWNANIA_SANITIZE)
  target_compile_definitions(mathlib_test PRIVATE MATHLIB_ARGUMENTS_PER_RANGE=50000)
endif()
gtest_discover_tests(mathlib_test)

add_executable(mathlib_test_long EXCLUDE_FROM_ALL mathlib_test.cpp)
target_link_libraries(mathlib_test_long PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
target_compile_definitions(mathlib_test_long PRIVATE MATHLIB_ARGUMENTS_PER_RANGE=3000000)
