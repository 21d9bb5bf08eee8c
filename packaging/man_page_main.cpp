// Writes a manual page from its source, the method lists filled in from
// the method table (see man_method_lists.h).
//   rownania-man-page SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/roots/method.h"
#include "packaging/man_method_lists.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << manpage::fillMethodLists(source.str(), roots::methods());
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
