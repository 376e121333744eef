// How a sequence of fast kernel operations is cut into passes over the
// state. Every basis rotation is a chain of per-qubit butterfly stages; a
// pass works on chunks of amplitudes that are closed under the butterflies
// of its local bits, so all stages on those bits, and any element-wise
// operation between them, can be applied chunk by chunk while the chunk is
// in cache. Each butterfly still sees the values of the previous stage.
#pragma once

#include "simd/fast_op.h"

namespace korvex {

enum class AtomKind { kField, kDiagonal, kButterflyY, kButterflyX, kScale };

// One unit of sweep-level work: a whole element-wise operation, or the
// butterfly stage of one qubit of a basis rotation.
struct StepAtom {
  AtomKind kind = AtomKind::kScale;
  int op = 0;   // index of the FastOp it comes from
  int bit = 0;  // butterflies: bit of the qubit (qubit - 1)
};

// The local bits of a pass are [0, low_bits) and [high_begin, high_end).
// A chunk fixes every other bit; with no high range the chunk is a
// contiguous run of 2^low_bits amplitudes.
struct StepPass {
  int low_bits = 0;
  int high_begin = 0;
  int high_end = 0;
  int atom_begin = 0;
  int atom_end = 0;
};

constexpr int kMaxStepAtoms = kMaxFastOps * 16;

struct StepPlan {
  int L = 0;
  int chunk_bits = 0;  // local bits of every pass
  int atom_count = 0;
  StepAtom atoms[kMaxStepAtoms];
  int pass_count = 0;
  StepPass passes[kMaxStepAtoms];
};

// Plans ops for L qubits with chunks of 2^chunk_bits amplitudes whose lowest
// line_bits bits are always local (contiguous runs for vector loads).
// chunk_bits is clamped to [min(L, line_bits + 1), L].
void BuildStepPlan(int L, int chunk_bits, int line_bits, const FastOp* ops, int count,
                   StepPlan& plan);

inline int ChunkCount(const StepPlan& plan) {
  return 1 << (plan.L - plan.chunk_bits);
}

inline bool IsContiguous(const StepPass& pass) {
  return pass.high_begin == pass.high_end;
}

// First basis index of chunk c: c's bits spread over the non-local bits.
inline int ChunkBase(const StepPass& pass, int c) {
  const int gap = pass.high_begin - pass.low_bits;
  if (IsContiguous(pass)) {
    return c << pass.low_bits;
  }
  return ((c & ((1 << gap) - 1)) << pass.low_bits) | ((c >> gap) << pass.high_end);
}

}  // namespace korvex
