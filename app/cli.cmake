add_executable(rownania-cli cli_main.cpp)
target_link_libraries(rownania-cli PRIVATE rownania_text_view rownania_expr)
install(TARGETS rownania-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
