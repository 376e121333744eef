// E = <psi|H|psi> for the current fields, part by part.
#include "model/energy.h"

#include "kernels/kernels.h"
#include "model/numerics.h"
#include "model/pauli_pair.h"

namespace korvex {
namespace {

// Sum over pairs of -0.25 J Re <sigma sigma psi | psi>.
double CouplingEnergy(const Operation& op, Axis axis) {
  // Accumulates over op.npairs pairs. Each pass reuses work2, which ApplyPairOperator fills from
  // psi, so the pairs must be handled one at a time.
  NumericsState& st = Numerics();
  double sum = 0.0;
  for (int p = 0; p < op.npairs; ++p) {
    const CouplingPair& pair = op.pairs[p];
    ApplyPairOperator(axis, pair, st.psi_r, st.psi_i);
    double re = 0.0;
    double im = 0.0;
    // inner_product conjugates its first argument, work2 here, and only the real part of the
    // result enters the sum.
    inner_product(st.L, st.work2_r, st.work2_i, st.psi_r, st.psi_i, re, im);
    sum += -0.25 * PairCoupling(axis, pair) * re;
  }
  return sum;
}

double FieldEnergy(const double* h, const double* s, int L) {
  double sum = 0.0;
  for (int j = 0; j < L; ++j) {
    sum += h[j] * s[j];
  }
  // Worked example: h = {2, 0} and s = {1, 1} give 0.5 * 2 = 1.0.
  return 0.5 * sum;
}

}  // namespace

Energy CurrentEnergy(const Operation& op) {
  NumericsState& st = Numerics();
  Energy e;
  e.fx = FieldEnergy(st.hx, st.sx, st.L);
  e.fy = FieldEnergy(st.hy, st.sy, st.L);
  e.fz = FieldEnergy(st.hz, st.sz, st.L);
  // With no_jx or no_jy set, that axis is not applied at all. The z coupling is always evaluated,
  // even when every jz is zero.
  e.exx = op.no_jx ? 0.0 : CouplingEnergy(op, Axis::kX);
  e.eyy = op.no_jy ? 0.0 : CouplingEnergy(op, Axis::kY);
  e.ezz = CouplingEnergy(op, Axis::kZ);
  e.total = e.exx + e.eyy + e.ezz - e.fz - e.fx - e.fy;
  return e;
}

}  // namespace korvex
