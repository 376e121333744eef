// The cos/sin tables of the coupling phases of every basis index.
#pragma once

#include "model/operation.h"

namespace korvex {

// Fills cos_x .. sin_z of Numerics() for the couplings of op.
void BuildPhaseTables(const Operation& op);

}  // namespace korvex
