/*
 * Applies one Pauli axis to a state through the kernels, taking the pair count nh and the bit
 * tables from the shared Numerics() state. ApplyPairOperator chains two ApplySigma calls,
 * overwriting the work1 and work2 buffers of that state, and uses a fixed factor of -1 for each
 * pair member numbered above L. PairCoupling picks the pair's coupling constant for the same axis.
 */
#include "model/pauli_pair.h"

#include "kernels/kernels.h"
#include "model/numerics.h"

namespace korvex {

void ApplySigma(Axis axis, int j, const double* src_re, const double* src_im, double* dst_re,
                double* dst_im) {
  NumericsState& st = Numerics();
  switch (axis) {
    case Axis::kX:
      apply_sigma_x(st.nh, src_re, src_im, j, dst_re, dst_im, st.bit_index_table, st.bit_values);
      break;
    case Axis::kY:
      apply_sigma_y(st.nh, src_re, src_im, j, dst_re, dst_im, st.bit_index_table, st.bit_values);
      break;
    case Axis::kZ:
      apply_sigma_z(st.nh, src_re, src_im, j, dst_re, dst_im, st.bit_index_table, st.bit_values);
      break;
  }
}

namespace {

// Writes dst = factor * src over n entries; the pair operator uses it to apply the sign of absent
// qubits.
void CopyScaled(int n, double factor, const double* src_re, const double* src_im, double* dst_re,
                double* dst_im) {
  for (int k = 0; k < n; ++k) {
    dst_re[k] = factor * src_re[k];
    dst_im[k] = factor * src_im[k];
  }
}

}  // namespace

void ApplyPairOperator(Axis axis, const CouplingPair& pair, const double* psi_re,
                       const double* psi_im) {
  NumericsState& st = Numerics();
  // A member counts as present when its number is at most L.
  const bool i_present = pair.i <= st.L;
  const bool j_present = pair.j <= st.L;
  if (i_present && j_present) {
    // work1 receives sigma(i) psi and work2 receives sigma(j) applied to work1; psi itself is only
    // read.
    ApplySigma(axis, pair.i, psi_re, psi_im, st.work1_r, st.work1_i);
    ApplySigma(axis, pair.j, st.work1_r, st.work1_i, st.work2_r, st.work2_i);
  } else if (i_present) {
    ApplySigma(axis, pair.i, psi_re, psi_im, st.work1_r, st.work1_i);
    // Only i acts; the absent j contributes its fixed -1, so work2 = -work1.
    CopyScaled(st.nst, -1.0, st.work1_r, st.work1_i, st.work2_r, st.work2_i);
  } else {
    // i < j, so both are above L: the product of two fixed -1 is 1.
    CopyScaled(st.nst, 1.0, psi_re, psi_im, st.work2_r, st.work2_i);
  }
}

double PairCoupling(Axis axis, const CouplingPair& pair) {
  switch (axis) {
    case Axis::kX:
      return pair.jx;
    case Axis::kY:
      return pair.jy;
    case Axis::kZ:
      // kZ falls out to the shared return, which is also what any value outside the three
      // enumerators reaches.
      break;
  }
  return pair.jz;
}

}  // namespace korvex
