#pragma once
// Finding the program's helpers (rownania-plot, rownania-wmf-preview): small
// programs of ours that the companion program and the window start. Free of
// Qt, so that the companion program finds its helper without it.
#include <string>

// Where the helper `name` is: beside the running program's own file (a build
// folder), then in the helper folder seen from its bin folder (an installed
// tree, wherever it was unpacked), then in the configured prefix's helper
// folder. A folder found from the running program's place counts only when
// no other user can put a file there (TrustedFolder), so a copy of the
// program in /tmp never starts what someone else left beside it. Empty when
// the helper is in none of these places.
std::string FindHelperProgram(const std::string& name);

// The same search from a given file of the running program, for tests.
std::string FindHelperProgramFrom(const std::string& programFile, const std::string& name);

// True when `path` is a folder (or file) that only the user or root can
// change: owned by one of them, and writable neither by every user nor by a
// group other than the user's own. Links are followed.
bool OnlyUserOrRootCanChange(const std::string& path);
