#include "app/out_of_memory.h"

#include <cstdio>
#include <new>

int RunWithinMemory(int (*body)(int, char**), int argc, char** argv) {
    try {
        return body(argc, argv);
    } catch (const std::bad_alloc&) {
        // No allocation from here on: stderr is unbuffered, the text fixed.
        std::fputs("rownania-cli: za mało pamięci\n", stderr);
        return kExitOutOfMemory;
    }
}
