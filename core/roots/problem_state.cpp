/*
 * Defines the one program-wide ProblemState the header declares extern.
 */
#include "core/roots/problem_state.h"

ProblemState problem;
