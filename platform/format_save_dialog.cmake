# The save dialog with a choice of file types.
add_library(rownania_format_save_dialog STATIC
  ${CMAKE_CURRENT_LIST_DIR}/format_save_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/format_save_dialog.cpp
)
target_include_directories(rownania_format_save_dialog PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_format_save_dialog PUBLIC Qt6::Widgets)
