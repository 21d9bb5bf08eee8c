# The chart's picture: a paint device that records Windows metafile records,
# the picture-save dialog and the file errors.
add_library(rownania_metafile STATIC
  ${CMAKE_CURRENT_LIST_DIR}/metafile_device.h
  ${CMAKE_CURRENT_LIST_DIR}/metafile_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafile_engine.h
  ${CMAKE_CURRENT_LIST_DIR}/metafile_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafile_header.h
  ${CMAKE_CURRENT_LIST_DIR}/metafile_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wmf_records.h
  ${CMAKE_CURRENT_LIST_DIR}/wmf_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wmf_text.h
  ${CMAKE_CURRENT_LIST_DIR}/wmf_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_save_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_save_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_errors.h
)
target_include_directories(rownania_metafile PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(rownania_metafile PUBLIC Qt6::Gui Qt6::Widgets)
