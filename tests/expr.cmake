add_executable(expr_test ${CMAKE_CURRENT_LIST_DIR}/expr_test.cpp)
target_link_libraries(expr_test PRIVATE rownania_expr rownania_test_mpfr GTest::gtest_main)
gtest_discover_tests(expr_test)

# libFuzzer target: random texts through the parser and every evaluator.
# The sources are compiled into the target so that libFuzzer sees their
# coverage.
if(ROWNANIA_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  get_target_property(EXPR_SOURCES rownania_expr SOURCES)
  get_target_property(EXPR_DIR rownania_expr SOURCE_DIR)
  list(TRANSFORM EXPR_SOURCES PREPEND ${EXPR_DIR}/)
  add_executable(expr_fuzz ${CMAKE_CURRENT_LIST_DIR}/expr_fuzz.cpp ${EXPR_SOURCES}
    ${PROJECT_SOURCE_DIR}/platform/number_text.cpp
    ${PROJECT_SOURCE_DIR}/platform/decimal_conversion.cpp
    ${PROJECT_SOURCE_DIR}/platform/big_unsigned.cpp)
  target_include_directories(expr_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(expr_fuzz PRIVATE rownania_core PkgConfig::MPFR)
  target_compile_options(expr_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(expr_fuzz PRIVATE -fsanitize=fuzzer)

  set(EXPR_FUZZ_CORPUS ${CMAKE_CURRENT_BINARY_DIR}/expr_fuzz_corpus)
  file(MAKE_DIRECTORY ${EXPR_FUZZ_CORPUS})
  set(seed 0)
  foreach(text "cos(p*x)+exp(-x)" "exp(-x)-cos(x)-p*x*0,1" "x^3-2*x-5" "-x^2^-p" "min(x;max(p;pi))"
               "sqrt(abs(x))/ln(x)" "asin(x/4)*acos(0.5)+atan(e)" "tanh(sinh(cosh(x)))" "2^1e30" "cos(p*x")
    math(EXPR seed "${seed} + 1")
    file(WRITE ${EXPR_FUZZ_CORPUS}/seed${seed} "${text}")
  endforeach()
  add_test(NAME expr_fuzz
    COMMAND expr_fuzz -max_total_time=20 -timeout=5 -max_len=1200 ${EXPR_FUZZ_CORPUS})
endif()

# The reference values in the program's own wide type against MPFR's.
if(ROWNANIA_MPFR)
  add_executable(reference_backends_test ${CMAKE_CURRENT_LIST_DIR}/reference_backends_test.cpp)
  target_link_libraries(reference_backends_test PRIVATE rownania_expr GTest::gtest_main)
  gtest_discover_tests(reference_backends_test)
endif()
