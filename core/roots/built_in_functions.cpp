#include "core/roots/built_in_functions.h"

namespace roots {

std::span<const Function> builtInFunctions() {
    static const Function table[] = {
        {"f1", "f (x,p) = cos(p*x) + exp(-x)", f1},
        {"f2", "f (x,p) = exp(-x) - cos(x) - p*x/10.0", f2},
        {"f3", "f (x,p) = exp(x) - (p*x) - 2", f3},
        {"f4", "f (x,p) = f3(x, 2)", f4},
    };
    return table;
}

const Function* findBuiltInFunction(TestFunction f) {
    if (!f) return nullptr;
    for (const Function& function : builtInFunctions())
        if (function.plain() == f) return &function;
    return nullptr;
}

}  // namespace roots
