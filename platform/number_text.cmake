# Number texts: plain C++, no Qt, so the companion program and the fuzzer
# can use them.
add_library(rownania_numtext STATIC
  ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decimal_conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/big_unsigned.cpp
)
target_include_directories(rownania_numtext PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_features(rownania_numtext PUBLIC cxx_std_20)
target_link_libraries(rownania_numtext PUBLIC rownania_core)
