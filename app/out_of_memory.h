#pragma once
// The boundary of rownania-cli and rownania-plot for memory that runs out:
// std::bad_alloc ends the program with a Polish message and an exit code of
// its own, instead of the C++ runtime's English words and SIGABRT.

// EX_OSERR of sysexits.h: the system could not give what the run needed.
inline constexpr int kExitOutOfMemory = 71;

// Runs the program's `body`: its exit code, or kExitOutOfMemory after the
// message "rownania-cli: za mało pamięci" on stderr when std::bad_alloc
// leaves it. The helper speaks in rownania-cli's name, as everywhere.
int RunWithinMemory(int (*body)(int, char**), int argc, char** argv);
