# The portable extended type against the x87 unit, which only x86 has.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  add_executable(soft_extended_test ${CMAKE_CURRENT_LIST_DIR}/soft_extended_test.cpp)
  target_link_libraries(soft_extended_test PRIVATE rownania_core GTest::gtest_main)
  gtest_discover_tests(soft_extended_test)
endif()
