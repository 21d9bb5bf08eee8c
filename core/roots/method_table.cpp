/*
 * Builds the method table once, on first use: the built-in entries, then any added ones. Lookups
 * scan it in order, so the first matching key wins; positions are offsets into that one unchanging
 * vector.
 */
#include "core/roots/method.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/roots/methods/methods.h"

namespace roots {

std::span<const Method> methods() {
    static const std::vector<Method> table = [] {
        std::vector<Method> entries = {
            bisection(),      newton(), regulaFalsi(), secant(),      illinois(),
            andersonBjorck(), brent(),  steffensen(),  newtonExact(), halley(),
        };
        // Null unless some program defines addedMethods; calling it without this test would go
        // through null.
        if (addedMethods) {
            const std::span<const Method> added = addedMethods();
            entries.insert(entries.end(), added.begin(), added.end());
        }
        return entries;
    }();
    return table;
}

const Method* findMethod(std::string_view key) {
    for (const Method& method : methods())
        if (key == method.key) return &method;
    return nullptr;
}

// The entry must come from methods(), for example bisection, the first entry, gives 0.
std::size_t methodIndex(const Method& method) { return static_cast<std::size_t>(&method - methods().data()); }

std::size_t methodIndex(std::string_view key) {
    const Method* const method = findMethod(key);
    if (!method) throw std::out_of_range("no method " + std::string(key));
    return methodIndex(*method);
}

}  // namespace roots
