#include "core/expr/derivative.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>

#include "core/expr/scalar_ops.h"
#include "core/math/checked_arith.h"

namespace expr {
namespace {

using ops::add;
using ops::div;
using ops::mul;
using ops::sub;

// A derivative that is exactly 0 stays 0 whatever it multiplies: the
// derivative of a constant subexpression is 0 even where its value is
// infinite (exp(1000) * x).
Extended times(Extended derivative, Extended factor) {
    return derivative == 0 ? Extended(0.0) : mul(derivative, factor);
}

bool isConstant(const Jet& u) { return u.first == 0 && u.second == 0; }

// g(u) from g(u), g'(u) and g''(u): (g u')' = g' u', (g u)'' = g'' u'^2 + g' u''.
Jet chain(const Jet& u, Extended g, Extended g1, Extended g2) {
    if (isConstant(u)) return {g, 0, 0};
    return {g, times(u.first, g1), add(times(mul(u.first, u.first), g2), times(u.second, g1))};
}

Jet product(const Jet& u, const Jet& v) {
    const Extended value = mul(u.value, v.value);
    if (isConstant(v)) return {value, times(u.first, v.value), times(u.second, v.value)};
    if (isConstant(u)) return {value, times(v.first, u.value), times(v.second, u.value)};
    const Extended first = add(mul(u.first, v.value), mul(u.value, v.first));
    const Extended second =
        add(add(mul(u.second, v.value), mul(Extended(2.0), mul(u.first, v.first))), mul(u.value, v.second));
    return {value, first, second};
}

// q = u / v: q' = (u' - q v') / v, q'' = (u'' - 2 q' v' - q v'') / v.
Jet quotient(const Jet& u, const Jet& v) {
    const Extended q = div(u.value, v.value);
    if (isConstant(u) && isConstant(v)) return {q, 0, 0};
    const Extended first = div(sub(u.first, times(v.first, q)), v.value);
    const Extended second =
        div(sub(sub(u.second, times(v.first, mul(Extended(2.0), first))), times(v.second, q)), v.value);
    return {q, first, second};
}

// u^n for a whole n: n u^(n-1) u' and n (n-1) u^(n-2) u'^2 + n u^(n-1) u''.
Jet wholePower(const Jet& u, Extended n) {
    const Extended value = ops::power(u.value, n);
    if (isConstant(u) || n == 0) return {value, 0, 0};
    if (n == 1) return {value, u.first, u.second};
    const Extended g1 = mul(n, ops::power(u.value, sub(n, Extended(1.0))));
    const Extended g2 = n == 2
                            ? Extended(2.0)
                            : mul(mul(n, sub(n, Extended(1.0))), ops::power(u.value, sub(n, Extended(2.0))));
    return chain(u, value, g1, g2);
}

// f = u^w = exp(w ln u): f' = f g with g = w' ln u + w u'/u, f'' = f' g + f g'
// with g' = w'' ln u + 2 w' u'/u + w (u'' u - u'^2) / u^2.
Jet generalPower(const Jet& u, const Jet& w) {
    const Extended f = ops::power(u.value, w.value);
    if (isConstant(u) && isConstant(w)) return {f, 0, 0};
    const Extended lnU = ops::ln(u.value);
    const Extended ratio = div(u.first, u.value);  // u'/u
    const Extended g = add(times(w.first, lnU), mul(w.value, ratio));
    const Extended ratio2 = div(sub(mul(u.second, u.value), mul(u.first, u.first)), mul(u.value, u.value));
    const Extended g1 =
        add(add(times(w.second, lnU), mul(Extended(2.0), times(w.first, ratio))), mul(w.value, ratio2));
    const Extended first = mul(f, g);
    return {f, first, add(mul(first, g), mul(f, g1))};
}

Jet power(const Jet& u, const Jet& w) {
    if (isConstant(w) && ops::isInteger(w.value)) return wholePower(u, w.value);
    return generalPower(u, w);
}

Jet function(Op op, const Jet& u) {
    const Extended a = u.value;
    switch (op) {
        case Op::Exp: {
            const Extended g = ops::exp(a);
            return chain(u, g, g, g);
        }
        case Op::Cos: {
            Extended c, s;
            if (!isConstant(u) && ops::cosSin(a, c, s)) return chain(u, c, -s, -c);
            const Extended g = ops::cos(a);
            if (isConstant(u)) return {g, 0, 0};
            return chain(u, g, -ops::sin(a), -g);
        }
        case Op::Sin: {
            Extended c, s;
            if (!isConstant(u) && ops::cosSin(a, c, s)) return chain(u, s, c, -s);
            const Extended g = ops::sin(a);
            if (isConstant(u)) return {g, 0, 0};
            return chain(u, g, ops::cos(a), -g);
        }
        case Op::Tan: {
            const Extended g = ops::tan(a);
            if (isConstant(u)) return {g, 0, 0};
            const Extended g1 = add(Extended(1.0), mul(g, g));  // 1 + tan^2
            return chain(u, g, g1, mul(mul(Extended(2.0), g), g1));
        }
        case Op::Ln:
        case Op::Log: {
            const Extended g = op == Op::Ln ? ops::ln(a) : ops::log(a);
            if (isConstant(u)) return {g, 0, 0};
            const Extended scale =
                op == Op::Ln ? Extended(1.0) : ext::fromBits({0x935d8dddaaa8ac17, 0x4000}) /* ln 10 */;
            const Extended g1 = div(Extended(1.0), mul(a, scale));
            return chain(u, g, g1, -div(g1, a));
        }
        case Op::Sqrt: {
            const Extended g = ops::sqrt(a);
            if (isConstant(u)) return {g, 0, 0};
            const Extended g1 = div(Extended(0.5), g);
            return chain(u, g, g1, -div(g1, mul(Extended(2.0), a)));
        }
        case Op::Abs: {
            // The slope of |u| is the sign of u; at u = 0, where |u| has no
            // derivative, it is taken as 0.
            const Extended g = ops::abs(a);
            if (isConstant(u)) return {g, 0, 0};
            const Extended sign = a > 0 ? Extended(1.0) : a < 0 ? -Extended(1.0) : Extended(0.0);
            return {g, times(u.first, sign), times(u.second, sign)};
        }
        case Op::Atan: {
            const Extended g = ops::atan(a);
            if (isConstant(u)) return {g, 0, 0};
            const Extended g1 = div(Extended(1.0), add(Extended(1.0), mul(a, a)));
            return chain(u, g, g1, mul(mul(-Extended(2.0), a), mul(g1, g1)));
        }
        case Op::Asin:
        case Op::Acos: {
            const Extended g = op == Op::Asin ? ops::asin(a) : ops::acos(a);
            if (isConstant(u)) return {g, 0, 0};
            const Extended rest = sub(Extended(1.0), mul(a, a));  // 1 - u^2
            Extended g1 = div(Extended(1.0), ops::sqrt(rest));
            Extended g2 = div(mul(a, g1), rest);  // u / (1 - u^2)^(3/2)
            if (op == Op::Acos) {
                g1 = -g1;
                g2 = -g2;
            }
            return chain(u, g, g1, g2);
        }
        case Op::Sinh: {
            const Extended g = ops::sinh(a);
            if (isConstant(u)) return {g, 0, 0};
            return chain(u, g, ops::cosh(a), g);
        }
        case Op::Cosh: {
            const Extended g = ops::cosh(a);
            if (isConstant(u)) return {g, 0, 0};
            return chain(u, g, ops::sinh(a), g);
        }
        case Op::Tanh: {
            const Extended g = ops::tanh(a);
            if (isConstant(u)) return {g, 0, 0};
            const Extended g1 = sub(Extended(1.0), mul(g, g));  // 1 - tanh^2
            return chain(u, g, g1, mul(mul(-Extended(2.0), g), g1));
        }
        default:
            return u;
    }
}

}  // namespace

Jet evaluateWithDerivatives(const Program& program, double x, int p) {
    // Room for the program's deepest stack, left uninitialised (every value
    // is written before it is read): on the machine stack for the usual
    // shallow program, on the heap for a deep one.
    // (A byte array's room holds Jets without constructing them.)
    constexpr int kLocal = 16;
    static_assert(alignof(Jet) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    alignas(Jet) std::byte local[kLocal * sizeof(Jet)];
    std::unique_ptr<std::byte[]> heap;
    std::byte* room = local;
    if (program.stackDepth() > kLocal) {
        heap = std::make_unique_for_overwrite<std::byte[]>(program.stackDepth() * sizeof(Jet));
        room = heap.get();
    }
    Jet* const stack = reinterpret_cast<Jet*>(room);
    Jet* top = stack;  // one past the topmost value
    for (const Instruction& in : program.code()) {
        switch (in.op) {
            case Op::X:
                *top++ = {x, 1, 0};
                break;
            case Op::P:
                *top++ = {static_cast<Extended>(p), 0, 0};
                break;
            case Op::Pi:
                *top++ = {kPi, 0, 0};
                break;
            case Op::E:
                *top++ = {kE, 0, 0};
                break;
            case Op::Number:
                *top++ = {program.number(in.number), 0, 0};
                break;
            case Op::Neg:
                top[-1] = {-top[-1].value, -top[-1].first, -top[-1].second};
                break;
            case Op::Add:
            case Op::Sub: {
                --top;
                const Jet u = top[-1], v = top[0];
                if (in.op == Op::Add)
                    top[-1] = {add(u.value, v.value), add(u.first, v.first), add(u.second, v.second)};
                else
                    top[-1] = {sub(u.value, v.value), sub(u.first, v.first), sub(u.second, v.second)};
                break;
            }
            case Op::Mul:
                --top;
                top[-1] = product(top[-1], top[0]);
                break;
            case Op::Div:
                --top;
                top[-1] = quotient(top[-1], top[0]);
                break;
            case Op::Pow:
                --top;
                top[-1] = power(top[-1], top[0]);
                break;
            case Op::Min:
            case Op::Max: {
                // The derivatives of the argument chosen, as the value chooses it.
                --top;
                const Extended a = top[-1].value, b = top[0].value;
                const bool keepFirst = in.op == Op::Min ? ext::lessEqual(a, b) : ext::greaterEqual(a, b);
                if (!keepFirst) top[-1] = top[0];
                break;
            }
            default:
                top[-1] = function(in.op, top[-1]);
                break;
        }
    }
    return top[-1];
}

}  // namespace expr
