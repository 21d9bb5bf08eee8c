#pragma once
// The entries of the method table, one file each.
#include "core/roots/method.h"

namespace roots {

Method bisection();
Method newton();
Method regulaFalsi();

}  // namespace roots
