# The solve command needs no widget library: the window and the companion
# program both run it through their own view.
add_library(rownania_solve STATIC solve_command.cpp iteration_record.cpp iteration_text.cpp)
target_include_directories(rownania_solve PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(rownania_solve PUBLIC rownania_core rownania_numtext)

add_library(rownania_text_view STATIC text_view.cpp)
target_link_libraries(rownania_text_view PUBLIC rownania_solve)
