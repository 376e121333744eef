// Eight qubits side by side (8 doubles per vector). Called only where the
// processor reports AVX-512F at run time.
#include "simd/fast_expectation_group.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif
#define KORVEX_EXP_LANES 8
#include "simd/fast_expectation_impl.h"

namespace korvex {

void ExpectationGroupAvx512(int L, const double* re, const double* im, int first, double* sx,
                            double* sy, double* sz) {
  ExpectationGroupImpl(L, re, im, first, sx, sy, sz);
}

}  // namespace korvex
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
