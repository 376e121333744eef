// The energy of the current state.
#pragma once

#include "model/operation.h"

namespace korvex {

struct Energy {
  double exx = 0.0, eyy = 0.0, ezz = 0.0;
  double fx = 0.0, fy = 0.0, fz = 0.0;
  double total = 0.0;  // exx + eyy + ezz - fz - fx - fy
};
// Needs the expectation values of the current state.
Energy CurrentEnergy(const Operation& op);

}  // namespace korvex
