#pragma once
// A function f(x, p) the methods can solve: a callable with the key that
// names it on a command line and the caption a reader sees. A built-in is a
// plain function pointer; anything else (a typed expression, a test's own
// function) is a general callable.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/math/extended.h"
#include "core/roots/test_functions.h"

namespace roots {

// f(x, p) with its first and second derivative in x.
struct Jet {
    Extended value = 0;
    Extended first = 0;
    Extended second = 0;
};

class Function {
public:
    using General = std::function<Extended(double x, std::int32_t p)>;
    using Derivatives = std::function<Jet(double x, std::int32_t p)>;

    Function() = default;
    // A plain function with neither key nor caption.
    explicit Function(TestFunction f) : plain_(f) {}
    Function(std::string key, std::string caption, TestFunction f, std::string form = {})
        : key_(std::move(key)), caption_(std::move(caption)), form_(std::move(form)), plain_(f) {}
    Function(std::string key, std::string caption, General f)
        : key_(std::move(key)), caption_(std::move(caption)), general_(std::move(f)) {}

    // f(x, p) at extended precision; arithmetic faults leave as
    // ArithmeticFault.
    Extended operator()(double x, std::int32_t p) const { return plain_ ? plain_(x, p) : general_(x, p); }

    explicit operator bool() const { return plain_ != nullptr || static_cast<bool>(general_); }

    // "f1"; empty for a function made from a pointer alone.
    const std::string& key() const { return key_; }
    // "f (x,p) = cos(p*x) + exp(-x)"
    const std::string& caption() const { return caption_; }
    // The same function in the expression language, giving bit for bit its
    // values, reports and faults ("cos(p*x)+exp(-x)"); empty where there is
    // none.
    const std::string& form() const { return form_; }
    // The plain function behind this one, or null for a general callable.
    TestFunction plain() const { return plain_; }

    // The exact derivatives, where the function knows them (a typed one
    // does): the value in the jet is bit for bit f(x, p).
    Function& setDerivatives(Derivatives derivatives) {
        derivatives_ = std::move(derivatives);
        return *this;
    }
    bool hasDerivatives() const { return static_cast<bool>(derivatives_); }
    Jet derivatives(double x, std::int32_t p) const { return derivatives_(x, p); }

private:
    std::string key_;
    std::string caption_;
    std::string form_;
    TestFunction plain_ = nullptr;
    General general_;
    Derivatives derivatives_;
};

}  // namespace roots
