#include "core/expr/built_in_forms.h"

namespace expr {

std::span<const char* const> builtInForms() {
    static const char* const forms[] = {"cos(p*x)+exp(-x)", "exp(-x)-cos(x)-p*x*0,1", "exp(x)-p*x-2",
                                        "exp(x)-2*x-2"};
    return forms;
}

}  // namespace expr
