# The program's own 256-bit numbers and the slow path computed in them,
# against MPFR: a few hundred arguments per function and range at 256 bits
# and 2000 per function and range for the slow path in the ordinary run;
# 100000 per function and range for the slow path in the long one (label
# "long"). Built wherever MPFR is installed, with or without ROWNANIA_MPFR.
if(MPFR_FOUND)
  set(wide_float_test_sources ${CMAKE_CURRENT_LIST_DIR}/wide_float_test.cpp)
  add_executable(wide_float_test ${wide_float_test_sources})
  target_link_libraries(wide_float_test PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
  gtest_discover_tests(wide_float_test)

  add_executable(wide_float_test_long ${wide_float_test_sources})
  target_link_libraries(wide_float_test_long PRIVATE rownania_core rownania_test_mpfr GTest::gtest_main)
  target_compile_definitions(wide_float_test_long PRIVATE WIDE_ARGUMENTS=3000 WIDE_SLOW_PATH_ARGUMENTS=100000)
  add_test(NAME wide_float_long COMMAND wide_float_test_long)
  set_tests_properties(wide_float_long PROPERTIES LABELS long TIMEOUT 3600)
endif()
