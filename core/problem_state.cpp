/*
 * Defines the single global problem state that the root finders share.
 */
#include "problem_state.h"

// Each root finder reads p and its iteration cap nmax here.
ProblemState problem;
