#pragma once
// A compiled expression evaluated by GNU MPFR at a chosen precision, for
// reference values with known correct digits. This is the mathematical
// function the text describes: the numbers are read at that precision
// ("0,1" is one tenth to the last bit), pi and e too, exp and cos take
// their argument as it is (not rounded to double) and every operation is
// correctly rounded. A power with a whole exponent is MPFR's exact power.
//
// The faults are the program's: an invalid operation (a NaN from numbers,
// a function outside its domain), a division by zero (also ln 0 and 0 to
// a negative power) and an overflow (a value beyond the extended range,
// about 1.19e4932) raise ArithmeticFault; a NaN x passes quietly.
#include <mpfr.h>

#include "core/expr/program.h"

namespace expr {

// result = f(x, p), rounded to result's own precision; the work is done
// at `precision` bits.
void evaluateMpfr(const Program& program, mpfr_ptr result, mpfr_srcptr x, long p, mpfr_prec_t precision);

}  // namespace expr
