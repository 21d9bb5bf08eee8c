# The save dialog with a choice of file types.
rownania_add_library(rownania_format_save_dialog
  format_save_dialog.h
  format_save_dialog.cpp
  PUBLIC Qt6::Widgets
)
