# The picture-save dialog and the file errors of saving.
# Metafiles are drawn by the preview program; the dialog itself links no
# metafile library.
find_package(Qt6 REQUIRED COMPONENTS Concurrent)
rownania_add_library(rownania_save_dialog
  picture_save_dialog.h
  picture_save_dialog.cpp
  picture_preview.h
  picture_preview.cpp
  picture_preview_label.h
  picture_preview_label.cpp
  preview_picture.h
  metafile_preview_process.h
  metafile_preview_process.cpp
  file_errors.h
  PUBLIC Qt6::Widgets
  PRIVATE Qt6::Concurrent rownania_helper_program
)
if(ROWNANIA_SANITIZE)
  target_compile_definitions(rownania_save_dialog PUBLIC ROWNANIA_PREVIEW_WITHOUT_MEMORY_LIMIT)
endif()

# libwmf's drawing, linked by the preview program alone.
find_package(Qt6 REQUIRED COMPONENTS Svg)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBWMF REQUIRED IMPORTED_TARGET libwmf)
rownania_add_library(rownania_metafile_render
  metafile_render.h
  metafile_render.cpp
  picture_preview.h
  preview_picture.h
  PUBLIC Qt6::Gui
  PRIVATE Qt6::Svg PkgConfig::LIBWMF
)
