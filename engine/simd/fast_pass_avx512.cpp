// The AVX-512F version of one pass over one chunk (8 doubles per vector).
// It is called only where the processor reports AVX-512F at run time.
#include "simd/fast_pass.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif
#define KORVEX_LANES 8
#include "simd/fast_pass_impl.h"

namespace korvex {

void RunChunkAvx512(const StepPlan& plan, const StepPass& pass, int chunk, const FastInputs& in,
                    double* scratch_re, double* scratch_im) {
  RunChunkImpl(plan, pass, chunk, in, scratch_re, scratch_im);
}

}  // namespace korvex
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
