# The system's reasons in Polish: plain C++, no Qt, for rownania-cli too.
rownania_add_library(rownania_system_reason
  system_reason.h
  system_reason.cpp
)
