// One operation of the fast kernels, as the product-formula step hands a
// sequence of them to RunFastOps, and the longest sequence accepted.
#pragma once

namespace korvex {

enum class FastOpKind {
  kFieldRotation,  // apply_field_rotation(L, nh, re, im, h, dt, ...)
  kDiagonalPhase,  // apply_diagonal_phase(2^L, c, s, re, im)
  kRotateY,        // rotate_y_basis(L, nh, re, im, direction, ...)
  kRotateX,        // rotate_x_basis(L, nh, re, im, direction, ...)
  kRenormalise,    // renormalise_rotations(L, 2^L, re, im, b)
};

struct FastOp {
  FastOpKind kind = FastOpKind::kRenormalise;
  const double* h = nullptr;  // field rotation: h[j-1] of qubit j
  double dt = 0.0;            // field rotation
  const double* c = nullptr;  // diagonal phase: cosine table
  const double* s = nullptr;  // diagonal phase: sine table
  int direction = 0;          // basis rotations
  int b = 0;                  // renormalisation: factor 1 / 2^(L*b)
};

// The longest sequence RunFastOps accepts.
constexpr int kMaxFastOps = 32;

}  // namespace korvex
