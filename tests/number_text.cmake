add_executable(number_text_test ${CMAKE_CURRENT_LIST_DIR}/number_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_text_edges_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/big_unsigned_test.cpp)
# The conversions against glibc's strtold_l and libstdc++'s to_chars, which
# round the same values only where long double is the x87 format.
if(NOT ROWNANIA_SOFT_EXTENDED)
  target_sources(number_text_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/number_text_oracle_test.cpp)
endif()
target_link_libraries(number_text_test PRIVATE rownania_numtext rownania_test_mpfr GTest::gtest_main)

# The decimal separator test needs a comma locale and one whose separator is
# not a single byte. Minimal systems have neither installed, so they are
# compiled from the system's locale sources into the build folder, once.
set(NUMTEXT_TEST_LOCALES ${CMAKE_CURRENT_BINARY_DIR}/number_text_locales)
target_compile_definitions(number_text_test PRIVATE
  NUMTEXT_TEST_LOCALES="${NUMTEXT_TEST_LOCALES}")
find_program(NUMTEXT_LOCALEDEF localedef)
if(NUMTEXT_LOCALEDEF)
  add_test(NAME number_text_locales
    COMMAND sh -c "mkdir -p \"$0\" && for l in pl_PL ps_AF; do [ -f \"$0/$l.UTF-8/LC_NUMERIC\" ] || \"$1\" -c -i $l -f UTF-8 \"$0/$l.UTF-8\" || true; done"
            ${NUMTEXT_TEST_LOCALES} ${NUMTEXT_LOCALEDEF})
  set_tests_properties(number_text_locales PROPERTIES FIXTURES_SETUP number_text_locales)
endif()
gtest_discover_tests(number_text_test
  PROPERTIES FIXTURES_REQUIRED number_text_locales)

# libFuzzer target: random texts into the text-to-number conversion under
# both separators, finite values back through the root and residual texts.
if(ROWNANIA_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(number_text_fuzz
    ${CMAKE_CURRENT_LIST_DIR}/number_text_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/platform/number_text.cpp
    ${PROJECT_SOURCE_DIR}/platform/decimal_conversion.cpp
    ${PROJECT_SOURCE_DIR}/platform/big_unsigned.cpp)
  target_include_directories(number_text_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(number_text_fuzz PRIVATE rownania_core)
  target_compile_options(number_text_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(number_text_fuzz PRIVATE -fsanitize=fuzzer)

  set(NUMTEXT_FUZZ_CORPUS ${CMAKE_CURRENT_BINARY_DIR}/number_text_fuzz_corpus)
  file(MAKE_DIRECTORY ${NUMTEXT_FUZZ_CORPUS})
  set(seed 0)
  foreach(text "1,74615478515625" "0.0001" " -5E-5 " "1e400" "0e500" "," "1,5E20"
               "9,99999999999999995" "4.9406564584124654E-324")
    math(EXPR seed "${seed} + 1")
    file(WRITE ${NUMTEXT_FUZZ_CORPUS}/seed${seed} "${text}")
  endforeach()
  add_test(NAME number_text_fuzz
    COMMAND number_text_fuzz -max_total_time=20 -timeout=5 ${NUMTEXT_FUZZ_CORPUS})
endif()
