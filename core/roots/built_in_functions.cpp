#include "core/roots/built_in_functions.h"

namespace roots {

std::span<const Function> builtInFunctions() {
    static const Function table[] = {
        // key, caption, the compiled function, its typed form (a typed 0,1
        // is the extended value nearest one tenth, the constant f2 takes)
        {"f1", "f (x,p) = cos(p*x) + exp(-x)", f1, "cos(p*x)+exp(-x)"},
        {"f2", "f (x,p) = exp(-x) - cos(x) - p*x/10.0", f2, "exp(-x)-cos(x)-p*x*0,1"},
        {"f3", "f (x,p) = exp(x) - (p*x) - 2", f3, "exp(x)-p*x-2"},
        {"f4", "f (x,p) = f3(x, 2)", f4, "exp(x)-2*x-2"},
    };
    return table;
}

const Function* builtInFunctionNumbered(long number) {
    const auto table = builtInFunctions();
    if (number < 1 || static_cast<std::size_t>(number) > table.size()) return nullptr;
    return &table[static_cast<std::size_t>(number - 1)];
}

const Function* findBuiltInFunction(TestFunction f) {
    if (!f) return nullptr;
    for (const Function& function : builtInFunctions())
        if (function.plain() == f) return &function;
    return nullptr;
}

}  // namespace roots
