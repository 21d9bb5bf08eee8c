#pragma once
// The entries of the method table, one file each.
#include "core/roots/method.h"

namespace roots {

Method bisection();
Method newton();
Method regulaFalsi();
Method secant();
Method illinois();
Method andersonBjorck();
Method brent();
Method steffensen();
Method newtonExact();
Method halley();

}  // namespace roots
