#pragma once
// The system's reasons for a failure (errno), in the program's own Polish
// words. The C library speaks the user's language only where its
// translations are installed, and says "No space left on device" on a
// Polish desktop without them; the program says the same thing in Polish
// everywhere. Plain C++, no Qt, so that rownania-cli can use it.
#include <string>

// The reason of `error` (an errno value), lower case, for use after a
// colon: "brak miejsca na urządzeniu". A value the table does not know
// reads "błąd systemu nr N".
std::string SystemReason(int error);
