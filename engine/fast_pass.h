// One pass of a step plan applied to one chunk of amplitudes, in a version
// per instruction set (SSE2, AVX2, AVX-512F). All versions do the same
// floating-point operations on every amplitude; they differ only in how
// many amplitudes one instruction handles.
#pragma once

#include "fast_kernels.h"
#include "operation.h"
#include "step_plan.h"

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

// Lanes (doubles per vector) of each version; a version serves states of at
// least that many amplitudes.
constexpr int kSse2Lanes = 2;
constexpr int kAvx2Lanes = 4;
constexpr int kAvx512Lanes = 8;

void RunChunkSse2(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                  double* scratch_re, double* scratch_im);
void RunChunkAvx2(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                  double* scratch_re, double* scratch_im);
void RunChunkAvx512(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                    double* scratch_re, double* scratch_im);

}  // namespace korvex
