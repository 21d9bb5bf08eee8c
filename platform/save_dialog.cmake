# The picture-save dialog and the file errors of saving.
add_library(rownania_save_dialog STATIC
  ${CMAKE_CURRENT_LIST_DIR}/picture_save_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_save_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview_label.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_picture.h
  ${CMAKE_CURRENT_LIST_DIR}/metafile_preview_process.h
  ${CMAKE_CURRENT_LIST_DIR}/metafile_preview_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_errors.h
)
target_include_directories(rownania_save_dialog PUBLIC ${PROJECT_SOURCE_DIR})
# Metafiles are drawn by the preview program; the dialog itself links no
# metafile library.
find_package(Qt6 REQUIRED COMPONENTS Concurrent)
if(ROWNANIA_SANITIZE)
  target_compile_definitions(rownania_save_dialog PUBLIC ROWNANIA_PREVIEW_WITHOUT_MEMORY_LIMIT)
endif()
target_link_libraries(rownania_save_dialog PUBLIC Qt6::Widgets
  PRIVATE Qt6::Concurrent rownania_helper_program)

# libwmf's drawing, linked by the preview program alone.
find_package(Qt6 REQUIRED COMPONENTS Svg)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBWMF REQUIRED IMPORTED_TARGET libwmf)
add_library(rownania_metafile_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/metafile_render.h
  ${CMAKE_CURRENT_LIST_DIR}/metafile_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_preview.h
  ${CMAKE_CURRENT_LIST_DIR}/preview_picture.h
)
target_include_directories(rownania_metafile_render PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_metafile_render PUBLIC Qt6::Gui PRIVATE Qt6::Svg PkgConfig::LIBWMF)
