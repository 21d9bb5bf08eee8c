# The program boundary of rownania-cli and rownania-plot for memory that
# runs out.
add_library(rownania_out_of_memory STATIC
  ${CMAKE_CURRENT_LIST_DIR}/out_of_memory.h
  ${CMAKE_CURRENT_LIST_DIR}/out_of_memory.cpp
)
target_include_directories(rownania_out_of_memory PUBLIC ${PROJECT_SOURCE_DIR})

add_executable(rownania-cli cli_main.cpp)
target_link_libraries(rownania-cli PRIVATE rownania_command_line
  rownania_out_of_memory rownania_system_reason)
install(TARGETS rownania-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
