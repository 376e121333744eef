// Fast versions of the state-vector kernels used by the product-formula
// step. They give results bit-identical to the straightforward kernels of
// kernels.h called in the same order: every amplitude gets the same
// floating-point operations in the same order. Only the order in which
// amplitudes are visited changes: per-qubit sweeps are fused and
// cache-blocked, vectorised, and shared among threads (the thread count and
// vector width of parallelism.h).
#pragma once

#include "simd/fast_op.h"

namespace korvex {

// Applies ops[0 .. count-1] in order to the 2^L amplitudes (1 <= L <= 16).
// Larger states are shared among the step threads.
void RunFastOps(int L, double* re, double* im, const FastOp* ops, int count);

// States of fewer than min_qubits qubits stay on the calling thread;
// min_qubits < 0 restores the measured default.
void SetStepMinThreadedQubits(int min_qubits);

}  // namespace korvex
