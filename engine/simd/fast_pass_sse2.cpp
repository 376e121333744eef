// The SSE2 version of one pass over one chunk (2 doubles per vector): the
// baseline of every x86-64 processor, and the version for the smallest states.
#include "simd/fast_pass.h"

// SSE2 is part of the x86-64 baseline: no target switch.
#define KORVEX_LANES 2
#include "simd/fast_pass_impl.h"

namespace korvex {

void RunChunkSse2(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                  double* scratch_re, double* scratch_im) {
  RunChunkImpl(plan, pass, chunk, in, scratch_re, scratch_im);
}

}  // namespace korvex
