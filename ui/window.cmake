# The program's window: TFormularz, its view for the solve command and the
# pictures of its buttons.
add_library(rownania_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/formularz.h
  ${CMAKE_CURRENT_LIST_DIR}/formularz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_view.h
  ${CMAKE_CURRENT_LIST_DIR}/window_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyphs.h
  ${CMAKE_CURRENT_LIST_DIR}/glyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_access.h
  ${CMAKE_CURRENT_LIST_DIR}/window_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_icon.h
  ${CMAKE_CURRENT_LIST_DIR}/program_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_icon.qrc
  ${CMAKE_CURRENT_LIST_DIR}/result_field_menus.h
  ${CMAKE_CURRENT_LIST_DIR}/result_field_menus.cpp
)
target_include_directories(rownania_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_window PUBLIC rownania_solve rownania_widgets rownania_chart_export rownania_function_chart rownania_access Qt6::Widgets Qt6::Charts PRIVATE Qt6::Svg)
