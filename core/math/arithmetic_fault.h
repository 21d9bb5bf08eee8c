#pragma once
#include <stdexcept>

// The three arithmetic faults of the floating-point unit. The hardware traps
// stay masked; the program raises these itself where an operation would trap.
class ArithmeticFault : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };

    explicit ArithmeticFault(Kind kind) : std::runtime_error(messageOf(kind)), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

    static const char* messageOf(Kind kind) noexcept {
        switch (kind) {
            case Kind::DivisionByZero:
                return "Floating point division by zero";
            case Kind::InvalidOperation:
                return "Invalid floating point operation";
            case Kind::Overflow:
                return "Floating point overflow";
        }
        return "";
    }

private:
    Kind kind_;
};
