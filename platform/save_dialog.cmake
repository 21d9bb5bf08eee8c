# The picture-save dialog and the file errors of saving.
add_library(rownania_save_dialog STATIC
  ${CMAKE_CURRENT_LIST_DIR}/picture_save_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_save_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview_label.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_errors.h
)
target_include_directories(rownania_save_dialog PUBLIC ${PROJECT_SOURCE_DIR})
# The preview draws metafiles with libwmf.
find_package(Qt6 REQUIRED COMPONENTS Concurrent Svg)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBWMF REQUIRED IMPORTED_TARGET libwmf)
target_link_libraries(rownania_save_dialog PUBLIC Qt6::Widgets
  PRIVATE Qt6::Concurrent Qt6::Svg PkgConfig::LIBWMF)
