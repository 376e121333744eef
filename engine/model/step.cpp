// The fields at the middle of a step and one symmetric second-order product
// formula step: e^(-i tau/2 Hz) e^(-i tau/2 Hy) e^(-i tau Hx) e^(-i tau/2 Hy)
// e^(-i tau/2 Hz), the rightmost factor first.
#include "model/step.h"

#include <cmath>

#include "kernels/kernels.h"
#include "model/numerics.h"
#include "simd/fast_kernels.h"

namespace korvex {
namespace {

// Each builder sets the kind and only the fields that kind reads, leaving the rest of FastOp as
// its default construction gives it.
FastOp FieldRotation(const double* h, double dt) {
  FastOp op;
  op.kind = FastOpKind::kFieldRotation;
  op.h = h;
  op.dt = dt;
  return op;
}

FastOp DiagonalPhase(const double* c, const double* s) {
  FastOp op;
  op.kind = FastOpKind::kDiagonalPhase;
  op.c = c;
  op.s = s;
  return op;
}

FastOp Rotation(FastOpKind kind, int direction) {
  FastOp op;
  op.kind = kind;
  op.direction = direction;
  return op;
}

FastOp Renormalise(int b) {
  FastOp op;
  op.kind = FastOpKind::kRenormalise;
  op.b = b;
  return op;
}

}  // namespace

// Each of hx, hy, hz is h0 + h1 sin(omega t + phi) per qubit; op.field is read from index 1 and
// the results are stored from index 0.
void EvaluateFields(const Operation& op, double t) {
  NumericsState& st = Numerics();
  for (int j = 1; j <= st.L; ++j) {
    const double* f = op.field[j];
    st.hx[j - 1] = f[kHx0] + f[kHx1] * std::sin(f[kOx1] * t + f[kPhiX]);
    st.hy[j - 1] = f[kHy0] + f[kHy1] * std::sin(f[kOy1] * t + f[kPhiY]);
    st.hz[j - 1] = f[kHz0] + f[kHz1] * std::sin(f[kOz1] * t + f[kPhiZ]);
  }
}

// The 17 calls as fast operations, in the same order and with the same
// arguments as the reference step below.
void ProductFormulaStep(const Operation& op, double half_tau) {
  NumericsState& st = Numerics();
  // With no qubits the fast operations are not used and the reference kernels handle the call.
  if (st.L < 1) {
    ReferenceProductFormulaStep(op, half_tau);
    return;
  }
  // Seventeen slots hold the longest sequence; when no_jy or no_jx drops coupling phases, n ends
  // between 14 and 17, and RunFastOps receives only the filled slots.
  FastOp ops[17];
  int n = 0;
  ops[n++] = FieldRotation(st.hz, half_tau);      // 1
  ops[n++] = DiagonalPhase(st.cos_z, st.sin_z);   // 2
  // The -1 and +1 y rotations bracket the y field and y coupling factors so that they act in the
  // rotated basis, after which the state returns to it: 3 pairs with 6 and 11 with 14.
  ops[n++] = Rotation(FastOpKind::kRotateY, -1);  // 3
  ops[n++] = FieldRotation(st.hy, half_tau);      // 4
  if (!op.no_jy) {
    ops[n++] = DiagonalPhase(st.cos_y, st.sin_y);  // 5
  }
  ops[n++] = Rotation(FastOpKind::kRotateY, 1);  // 6
  // Steps 7 and 10 bracket the x factors in the same way.
  ops[n++] = Rotation(FastOpKind::kRotateX, 1);  // 7
  // The middle x factor takes the full tau, while the y and z factors take half_tau on each side,
  // which makes the step symmetric.
  ops[n++] = FieldRotation(st.hx, op.tau);       // 8
  if (!op.no_jx) {
    ops[n++] = DiagonalPhase(st.cos_x, st.sin_x);  // 9
  }
  ops[n++] = Rotation(FastOpKind::kRotateX, -1);  // 10
  ops[n++] = Rotation(FastOpKind::kRotateY, -1);  // 11
  ops[n++] = FieldRotation(st.hy, half_tau);      // 12
  if (!op.no_jy) {
    ops[n++] = DiagonalPhase(st.cos_y, st.sin_y);  // 13
  }
  ops[n++] = Rotation(FastOpKind::kRotateY, 1);  // 14
  ops[n++] = DiagonalPhase(st.cos_z, st.sin_z);  // 15
  ops[n++] = FieldRotation(st.hz, half_tau);     // 16
  // The six rotations (3, 6, 7, 10, 11, 14) leave the state scaled up; one scaling by 2^(-3L) at
  // the end undoes them, e.g. L = 4 gives 1/4096.
  ops[n++] = Renormalise(3);                     // 17: 2^(-3L)
  RunFastOps(st.L, st.psi_r, st.psi_i, ops, n);
}

// Every kernel works in place on psi_r and psi_i, so the call order is the order in which the
// factors act; the cos/sin tables and field arrays are read as they stand and must be filled
// beforehand.
void ReferenceProductFormulaStep(const Operation& op, double half_tau) {
  NumericsState& st = Numerics();
  const int L = st.L;
  const int nh = st.nh;
  const int n = st.nst;
  double* re = st.psi_r;
  double* im = st.psi_i;
  const int* table = st.bit_index_table;
  const int* bits = st.bit_values;

  apply_field_rotation(L, nh, re, im, st.hz, half_tau, table, bits);  // 1
  apply_diagonal_phase(n, st.cos_z, st.sin_z, re, im);                // 2
  rotate_y_basis(L, nh, re, im, -1, table, bits);                     // 3
  apply_field_rotation(L, nh, re, im, st.hy, half_tau, table, bits);  // 4
  if (!op.no_jy) {
    apply_diagonal_phase(n, st.cos_y, st.sin_y, re, im);  // 5
  }
  rotate_y_basis(L, nh, re, im, 1, table, bits);                    // 6
  rotate_x_basis(L, nh, re, im, 1, table, bits);                    // 7
  apply_field_rotation(L, nh, re, im, st.hx, op.tau, table, bits);  // 8
  if (!op.no_jx) {
    apply_diagonal_phase(n, st.cos_x, st.sin_x, re, im);  // 9
  }
  rotate_x_basis(L, nh, re, im, -1, table, bits);                     // 10
  rotate_y_basis(L, nh, re, im, -1, table, bits);                     // 11
  apply_field_rotation(L, nh, re, im, st.hy, half_tau, table, bits);  // 12
  if (!op.no_jy) {
    apply_diagonal_phase(n, st.cos_y, st.sin_y, re, im);  // 13
  }
  rotate_y_basis(L, nh, re, im, 1, table, bits);                      // 14
  apply_diagonal_phase(n, st.cos_z, st.sin_z, re, im);                // 15
  apply_field_rotation(L, nh, re, im, st.hz, half_tau, table, bits);  // 16
  // Undo the growth of the six unnormalised rotations: 2^(-3L).
  renormalise_rotations(L, n, re, im, 3);  // 17
}

}  // namespace korvex
