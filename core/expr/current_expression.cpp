/*
 * A per-thread pointer names the current Program; each scope saves the old pointer and restores it
 * on exit, so scopes nest.
 */
#include "core/expr/current_expression.h"

namespace expr {
namespace {

thread_local const Program* current = nullptr;

}  // namespace

Extended evaluateCurrent(double x, int p) { return current->evaluate(x, p); }

CurrentExpression::CurrentExpression(const Program& program) : previous_(current) { current = &program; }

CurrentExpression::~CurrentExpression() { current = previous_; }

}  // namespace expr
