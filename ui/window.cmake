# The program's window: TFormularz, its view for the solve command and the
# pictures of its buttons.
rownania_add_library(rownania_window
  formularz.h
  formularz.cpp
  window_view.h
  window_view.cpp
  glyphs.h
  glyphs.cpp
  window_access.h
  window_access.cpp
  program_icon.h
  program_icon.cpp
  program_icon.qrc
  result_field_menus.h
  result_field_menus.cpp
  stale_result_rows.h
  stale_result_rows.cpp
  PUBLIC rownania_solve rownania_widgets rownania_chart_export rownania_function_chart rownania_access Qt6::Widgets
    Qt6::Charts
  PRIVATE Qt6::Svg
)
