// Fast versions of the state-vector kernels used by the product-formula
// step. They give results bit-identical to the straightforward kernels of
// kernels.h called in the same order: every amplitude gets the same
// floating-point operations in the same order. Only the order in which
// amplitudes are visited changes: per-qubit sweeps are fused and
// cache-blocked, vectorised, and shared among threads.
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

// Applies ops[0 .. count-1] in order to the 2^L amplitudes (1 <= L <= 16).
// Larger states are shared among the step threads.
void RunFastOps(int L, double* re, double* im, const FastOp* ops, int count);

// Threads used by RunFastOps: threads = 0 means one per core (the default);
// states of fewer than min_qubits qubits stay on the calling thread, and
// min_qubits < 0 restores the measured default.
void SetFastThreads(int threads, int min_qubits);
int FastThreadCount();

// Vector width of the kernels: 0 picks the widest the processor has (the
// default); 2 (SSE2), 4 (AVX2) or 8 (AVX-512F) asks for that version, for
// tests and benchmarks. A version the processor lacks, or one wider than a
// small state, gives way to the next narrower.
void SetFastVectorLanes(int lanes);

}  // namespace korvex
