// cos and sin of the coupling phases of every basis index, so that a
// product-formula step needs no trigonometric function for the couplings.
#include "model/phase_tables.h"

#include <cmath>

#include "model/numerics.h"

namespace korvex {
namespace {

// +1 when the pair's bits differ in k, -1 when they are equal: s J is the
// eigenvalue of -J sigma(i) sigma(j) on basis state k. A qubit above L has
// no bit in k < 2^L, so it reads as clear.
double PairSign(const CouplingPair& pair, int k) {
  const int bit_i = (k >> (pair.i - 1)) & 1;
  const int bit_j = (k >> (pair.j - 1)) & 1;
  return bit_i != bit_j ? 1.0 : -1.0;
}

}  // namespace

void BuildPhaseTables(const Operation& op) {
  NumericsState& st = Numerics();
  for (int k = 0; k < st.nst; ++k) {
    double ex = 0.0;
    double ey = 0.0;
    double ez = 0.0;
    for (int p = 0; p < op.npairs; ++p) {
      const CouplingPair& pair = op.pairs[p];
      const double s = PairSign(pair, k);
      ex += s * pair.jx;
      ey += s * pair.jy;
      ez += s * pair.jz;
    }
    const double theta_x = 0.25 * op.tau * ex;
    const double theta_y = 0.125 * op.tau * ey;
    const double theta_z = 0.125 * op.tau * ez;
    st.cos_x[k] = std::cos(theta_x);
    st.sin_x[k] = std::sin(theta_x);
    st.cos_y[k] = std::cos(theta_y);
    st.sin_y[k] = std::sin(theta_y);
    st.cos_z[k] = std::cos(theta_z);
    st.sin_z[k] = std::sin(theta_z);
  }
}

}  // namespace korvex
