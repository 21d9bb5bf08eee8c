# What makes the windows usable by keyboard and screen reader and readable
# in every palette: the announcer, the focus frame, the context-menu key
# and the contrast of colours.
add_library(rownania_access STATIC
  ${CMAKE_CURRENT_LIST_DIR}/accessible_roles.h
  ${CMAKE_CURRENT_LIST_DIR}/accessible_roles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/announcer.h
  ${CMAKE_CURRENT_LIST_DIR}/announcer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/focus_frame.h
  ${CMAKE_CURRENT_LIST_DIR}/focus_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/context_menu_key.h
  ${CMAKE_CURRENT_LIST_DIR}/context_menu_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contrast.h
  ${CMAKE_CURRENT_LIST_DIR}/contrast.cpp
)
target_include_directories(rownania_access PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_access PUBLIC Qt6::Widgets)
