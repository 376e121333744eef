// One pass of a step plan applied to one chunk of amplitudes, in a version
// per instruction set (SSE2, AVX2, AVX-512F). All versions do the same
// floating-point operations on every amplitude; they differ only in how
// many amplitudes one instruction handles.
#pragma once

#include "kernels/capacity.h"
#include "simd/fast_op.h"
#include "simd/step_plan.h"

namespace korvex {

// Everything a chunk needs beyond the plan. Field rotations and the
// rescaling use numbers formed once per call exactly as the reference
// kernels form them.
struct FastInputs {
  int L = 0;
  double* re = nullptr;
  double* im = nullptr;
  const FastOp* ops = nullptr;
  double field_c[kMaxFastOps][kMaxSites];  // cos(0.5 dt h(j))
  double field_s[kMaxFastOps][kMaxSites];  // sin(0.5 dt h(j))
  double scale[kMaxFastOps];               // 1 / 2^(L b)
};

// Scratch for the gathered amplitudes of one chunk (real and imaginary
// parts, 2^chunk_bits each), 64-byte aligned.
constexpr int kMaxChunkBits = 11;

using ChunkRunner = void (*)(const StepPlan& plan, const StepPass& pass, int chunk,
                             const FastInputs& in, double* scratch_re, double* scratch_im);

// A version serves states of at least as many amplitudes as its vector
// width (kSse2Width, kAvx2Width, kAvx512Width of parallelism.h).

void RunChunkSse2(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                  double* scratch_re, double* scratch_im);
void RunChunkAvx2(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                  double* scratch_re, double* scratch_im);
void RunChunkAvx512(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                    double* scratch_re, double* scratch_im);

}  // namespace korvex
