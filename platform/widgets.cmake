# The platform's controls and services the window relies on: the integer
# spin box, the message boxes, the exception report, the event boundary and
# the desktop's decimal separator.
add_library(rownania_widgets STATIC
  ${CMAKE_CURRENT_LIST_DIR}/spin_edit.h
  ${CMAKE_CURRENT_LIST_DIR}/spin_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.h
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exception_report.h
  ${CMAKE_CURRENT_LIST_DIR}/exception_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_boundary.h
  ${CMAKE_CURRENT_LIST_DIR}/event_boundary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_locale.h
  ${CMAKE_CURRENT_LIST_DIR}/system_locale.cpp
)
target_include_directories(rownania_widgets PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rownania_widgets PUBLIC Qt6::Widgets rownania_numtext)
