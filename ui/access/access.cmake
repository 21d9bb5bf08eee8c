# What makes the windows usable by keyboard and screen reader and readable
# in every palette: the announcer, the focus frame, the context-menu key
# and the contrast of colours.
rownania_add_library(rownania_access
  accessible_roles.h
  accessible_roles.cpp
  announcer.h
  announcer.cpp
  focus_frame.h
  focus_frame.cpp
  context_menu_key.h
  context_menu_key.cpp
  contrast.h
  contrast.cpp
  PUBLIC Qt6::Widgets
)
