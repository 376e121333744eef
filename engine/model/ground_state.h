// The exact ground state of small runs (up to 8 qubits) by zhpevx.
#pragma once

#include "model/operation.h"

namespace korvex {

struct GroundStateResult {
  int info = 0;     // zhpevx INFO
  int ifail1 = 0;   // IFAIL(1)
  double e0 = 0.0;  // W(1)
};
// The packed upper triangle of H for the current fields (L <= 8).
void BuildPackedHamiltonian(const Operation& op);
// zhpevx for the lowest eigenpair of the packed matrix.
GroundStateResult SolveLowestEigenpair();
// psi := column 1 of Z from the last solve.
void LoadGroundStateVector();

}  // namespace korvex
