# The platform's controls and services the window relies on: the integer
# spin box, the message boxes, the exception report, the event boundary and
# the desktop's decimal separator.
rownania_add_library(rownania_widgets
  spin_edit.h
  spin_edit.cpp
  message_box.h
  message_box.cpp
  exception_report.h
  exception_report.cpp
  event_boundary.h
  event_boundary.cpp
  system_locale.h
  system_locale.cpp
  PUBLIC Qt6::Widgets rownania_numtext
)
