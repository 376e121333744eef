// The fields of a time step and the symmetric product-formula step.
#pragma once

#include "model/operation.h"

namespace korvex {

// Fields of every qubit at time t (middle of the step).
void EvaluateFields(const Operation& op, double t);

// One symmetric product-formula step (the 17 calls).
void ProductFormulaStep(const Operation& op, double half_tau);
// The same step made of the straightforward kernels, one call after the
// other: the oracle that ProductFormulaStep matches bit for bit.
void ReferenceProductFormulaStep(const Operation& op, double half_tau);

}  // namespace korvex
