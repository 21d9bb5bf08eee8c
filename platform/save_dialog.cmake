# The picture-save dialog and the file errors of saving.
add_library(rownania_save_dialog STATIC
  ${CMAKE_CURRENT_LIST_DIR}/picture_save_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_save_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_errors.h
)
target_include_directories(rownania_save_dialog PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(rownania_save_dialog PUBLIC Qt6::Widgets)
