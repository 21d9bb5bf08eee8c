#pragma once
// A typed function text that is not an expression: where and why.
#include <stdexcept>
#include <string>

namespace expr {

class ExpressionError : public std::runtime_error {
public:
    // position: the 1-based character (not byte) the problem is found at;
    // one past the last character when the text ends too early.
    ExpressionError(int position, const std::string& reason)
        : std::runtime_error("Błąd w funkcji, znak " + std::to_string(position) + ": " + reason),
          position_(position),
          reason_(reason) {}

    int position() const noexcept { return position_; }
    const std::string& reason() const noexcept { return reason_; }

private:
    int position_;
    std::string reason_;
};

}  // namespace expr
