// Two qubits side by side (2 doubles per vector): the x86-64 baseline, and
// the version for states of two qubits.
#include "simd/fast_expectation_group.h"

// SSE2 is part of the x86-64 baseline: no target switch.
#define KORVEX_EXP_LANES 2
#include "simd/fast_expectation_impl.h"

namespace korvex {

void ExpectationGroupSse2(int L, const double* re, const double* im, int first, double* sx,
                          double* sy, double* sz) {
  ExpectationGroupImpl(L, re, im, first, sx, sy, sz);
}

}  // namespace korvex
