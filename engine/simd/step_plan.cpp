// Cutting a sequence of fast operations into cache-sized passes.
#include "simd/step_plan.h"

#include <algorithm>

namespace korvex {
namespace {

bool IsButterfly(AtomKind kind) {
  return kind == AtomKind::kButterflyY || kind == AtomKind::kButterflyX;
}

void AppendAtom(StepPlan& plan, AtomKind kind, int op, int bit) {
  StepAtom& atom = plan.atoms[plan.atom_count++];
  atom.kind = kind;
  atom.op = op;
  atom.bit = bit;
}

// Rotations become one butterfly stage per qubit, in ascending qubit order.
void ExpandOps(int L, const FastOp* ops, int count, StepPlan& plan) {
  plan.atom_count = 0;
  for (int i = 0; i < count; ++i) {
    switch (ops[i].kind) {
      case FastOpKind::kFieldRotation:
        AppendAtom(plan, AtomKind::kField, i, 0);
        break;
      case FastOpKind::kDiagonalPhase:
        AppendAtom(plan, AtomKind::kDiagonal, i, 0);
        break;
      case FastOpKind::kRenormalise:
        AppendAtom(plan, AtomKind::kScale, i, 0);
        break;
      case FastOpKind::kRotateY:
      case FastOpKind::kRotateX: {
        const AtomKind kind =
            ops[i].kind == FastOpKind::kRotateY ? AtomKind::kButterflyY : AtomKind::kButterflyX;
        for (int bit = 0; bit < L; ++bit) {
          AppendAtom(plan, kind, i, bit);
        }
        break;
      }
    }
  }
}

bool IsLocal(const StepPass& pass, int bit) {
  return bit < pass.low_bits || (bit >= pass.high_begin && bit < pass.high_end);
}

// The local bits for a pass whose first butterfly is on `bit`: the line bits
// plus a window upwards from `bit`; what the window leaves over up to the
// top qubit goes to the low range, which serves the next rotation's first
// qubits.
StepPass LocalBitsFrom(const StepPlan& plan, int line_bits, int bit) {
  StepPass pass;
  const int L = plan.L;
  const int s = plan.chunk_bits;
  if (s >= L) {
    pass.low_bits = L;
    pass.high_begin = pass.high_end = L;
    return pass;
  }
  const int high_len = std::min(L - bit, s - line_bits);
  pass.low_bits = s - high_len;
  pass.high_begin = bit;
  pass.high_end = bit + high_len;
  if (pass.low_bits >= pass.high_begin) {  // the ranges meet: one block
    pass.low_bits = s;
    pass.high_begin = pass.high_end = L;
  }
  return pass;
}

}  // namespace

void BuildStepPlan(int L, int chunk_bits, int line_bits, const FastOp* ops, int count,
                   StepPlan& plan) {
  plan.L = L;
  line_bits = std::min(line_bits, L);
  plan.chunk_bits = std::clamp(chunk_bits, std::min(L, line_bits + 1), L);
  ExpandOps(L, ops, count, plan);
  plan.pass_count = 0;
  int next = 0;
  while (next < plan.atom_count) {
    int first_bit = 0;
    for (int a = next; a < plan.atom_count; ++a) {
      if (IsButterfly(plan.atoms[a].kind)) {
        first_bit = plan.atoms[a].bit;
        break;
      }
    }
    StepPass pass = LocalBitsFrom(plan, line_bits, first_bit);
    pass.atom_begin = next;
    while (next < plan.atom_count &&
           (!IsButterfly(plan.atoms[next].kind) || IsLocal(pass, plan.atoms[next].bit))) {
      ++next;
    }
    pass.atom_end = next;
    plan.passes[plan.pass_count++] = pass;
  }
}

}  // namespace korvex
