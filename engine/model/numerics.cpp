// The run's tables, the static fields, the simple initial states, the
// expectation values, the norm and the qubit values.
#include "model/numerics.h"

#include <cmath>

#include "kernels/kernels.h"
#include "model/ranfx.h"
#include "simd/fast_expectation.h"

namespace korvex {

NumericsState& Numerics() {
  static NumericsState state;
  return state;
}

bool NormDeviates(double norm) {
  // Written so that a NaN norm deviates too: a broken state never passes.
  return !(std::fabs(norm - 1.0) <= kNormTolerance);
}

void SetupRunTables(int L) {
  NumericsState& st = Numerics();
  st.L = (L < 0) ? 0 : (L > kMaxSites ? kMaxSites : L);
  st.nst = 1 << st.L;
  st.nh = st.nst / 2;
  build_bit_index_table(st.L, st.bit_index_table, st.bit_values);
}

void LoadStaticFields(const Operation& op) {
  NumericsState& st = Numerics();
  for (int j = 1; j <= st.L; ++j) {
    st.hx[j - 1] = op.field[j][kHx0];
    st.hy[j - 1] = op.field[j][kHy0];
    st.hz[j - 1] = op.field[j][kHz0];
  }
}

void PrepareAllDown() {
  NumericsState& st = Numerics();
  clear_state(st.nst, st.psi_r, st.psi_i);
  st.psi_r[0] = 1.0;
}

void PrepareAllUp() {
  NumericsState& st = Numerics();
  clear_state(st.nst, st.psi_r, st.psi_i);
  st.psi_r[st.nst - 1] = 1.0;
}

double PrepareRandomState() {
  NumericsState& st = Numerics();
  clear_state(st.nst, st.psi_r, st.psi_i);
  // All real parts are drawn before all imaginary parts.
  for (int k = 0; k < st.nst; ++k) {
    st.psi_r[k] = 2.0 * ranfx() - 1.0;
  }
  for (int k = 0; k < st.nst; ++k) {
    st.psi_i[k] = 2.0 * ranfx() - 1.0;
  }
  double xnorm = 0.0;
  state_norm(st.L, st.psi_r, st.psi_i, xnorm);
  if (xnorm == 0.0) {
    return 0.0;
  }
  const double factor = 1.0 / std::sqrt(xnorm);
  for (int k = 0; k < st.nst; ++k) {
    st.psi_r[k] = st.psi_r[k] * factor;
    st.psi_i[k] = st.psi_i[k] * factor;
  }
  return xnorm;
}

void ComputeExpectationValues() {
  NumericsState& st = Numerics();
  FastSpinExpectations(st.L, st.psi_r, st.psi_i, st.sx, st.sy, st.sz);
}

double ComputeNorm() {
  NumericsState& st = Numerics();
  state_norm(st.L, st.psi_r, st.psi_i, st.norm);
  return st.norm;
}

void ComputeQubitValues(double* x, double* y, double* z) {
  NumericsState& st = Numerics();
  ComputeExpectationValues();
  for (int j = 0; j < st.L; ++j) {
    x[j] = (1.0 - st.sx[j]) * 0.5;
    y[j] = (1.0 - st.sy[j]) * 0.5;
    z[j] = (1.0 - st.sz[j]) * 0.5;
  }
}

}  // namespace korvex
