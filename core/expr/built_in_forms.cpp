/*
 * On the first call only, collects each built-in function's form as a C string, in table order,
 * into a static vector that is returned as a span.
 */
#include "core/expr/built_in_forms.h"

#include <vector>

#include "core/roots/built_in_functions.h"

namespace expr {

std::span<const char* const> builtInForms() {
    static const std::vector<const char*> forms = [] {
        std::vector<const char*> texts;
        for (const roots::Function& f : roots::builtInFunctions()) texts.push_back(f.form().c_str());
        return texts;
    }();
    return forms;
}

}  // namespace expr
