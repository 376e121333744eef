// A ring of L coupled spins in static fields, for the step and thread tests:
// every pair (i, i+1) and (L, 1) with anisotropic couplings, fields on all
// three axes that differ from spin to spin.
#pragma once

#include "model/operation.h"

namespace korvex::testing {

inline Operation RingOperation(int L) {
  Operation op;
  for (int i = 1; i <= L; ++i) {
    const int j = i % L + 1;
    op.pairs[op.npairs++] = {i < j ? i : j, i < j ? j : i, 1.0, 0.9, 1.1};
    op.field[i][kHx0] = 0.3;
    op.field[i][kHy0] = -0.2;
    op.field[i][kHz0] = 0.5 + 0.01 * i;
  }
  op.no_jx = false;
  op.no_jy = false;
  op.tau = 0.01;
  return op;
}

}  // namespace korvex::testing
