// Four qubits side by side (4 doubles per vector), and two qubits side by
// side with their terms still formed four pairs at a time. Called only
// where the processor reports AVX2 at run time.
#include "simd/fast_expectation_group.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#define KORVEX_EXP_LANES 4
#include "simd/fast_expectation_impl.h"

namespace korvex {
namespace {

typedef double Vec2 __attribute__((vector_size(2 * sizeof(double))));

// kBit: the bit value of a qubit whose pairs interleave within a vector, or
// 0 for one whose bit value is at least kW.
template <int kBit>
inline void LoadLane(const double* re, const double* im, int t0, int bit, PairVecs& p) {
  if constexpr (kBit == 0) {
    LoadSeparatePairs(re, im, ((t0 & ~(bit - 1)) << 1) | (t0 & (bit - 1)), bit, p);
  } else {
    LoadInterleavedPairs<kBit>(re, im, t0, p);
  }
}

// acc (lane 0 qubit a, lane 1 qubit b) += (a[t], b[t]) for t = 0 .. 3.
inline void AddSideBySide(Vec a, Vec b, Vec2& acc) {
  const Vec even = __builtin_shufflevector(a, b, 0, 4, 2, 6);
  const Vec odd = __builtin_shufflevector(a, b, 1, 5, 3, 7);
  acc = acc + __builtin_shufflevector(even, even, 0, 1);
  acc = acc + __builtin_shufflevector(odd, odd, 0, 1);
  acc = acc + __builtin_shufflevector(even, even, 2, 3);
  acc = acc + __builtin_shufflevector(odd, odd, 2, 3);
}

// Qubits first and first + 1 (the second repeats qubit L when first = L).
// Forming the terms four pairs at a time takes a third fewer instructions
// than two at a time, which is what bounds a thread that sums two qubits.
template <int kBitA, int kBitB>
void SumPairOfQubits(int L, const double* re, const double* im, int first, double* sx, double* sy,
                     double* sz) {
  const int nh = 1 << (L - 1);
  const int bit_a = 1 << (first - 1);
  const int bit_b = 1 << ((first + 1 <= L ? first + 1 : L) - 1);
  Vec2 sum_z = {};
  Vec2 sum_x = {};
  Vec2 sum_y = {};
  for (int t0 = 0; t0 < nh; t0 += kW) {
    PairVecs a;
    PairVecs b;
    LoadLane<kBitA>(re, im, t0, bit_a, a);
    LoadLane<kBitB>(re, im, t0, bit_b, b);
    AddSideBySide(Term<Sum::kZ>(a), Term<Sum::kZ>(b), sum_z);
    AddSideBySide(Term<Sum::kX>(a), Term<Sum::kX>(b), sum_x);
    AddSideBySide(Term<Sum::kY>(a), Term<Sum::kY>(b), sum_y);
  }
  for (int q = 0; q < 2 && first + q <= L; ++q) {
    const int j = first + q;
    sz[j - 1] = sum_z[q];
    sx[j - 1] = 2.0 * sum_x[q];
    sy[j - 1] = 2.0 * sum_y[q];
  }
}

}  // namespace

void ExpectationPairAvx2(int L, const double* re, const double* im, int first, double* sx,
                         double* sy, double* sz) {
  // Qubits 1 and 2 have bit values below kW; 2^(L-1) >= kW means L >= 3.
  if (first == 1) {
    SumPairOfQubits<1, 2>(L, re, im, first, sx, sy, sz);
  } else if (first == 2) {
    SumPairOfQubits<2, 0>(L, re, im, first, sx, sy, sz);
  } else {
    SumPairOfQubits<0, 0>(L, re, im, first, sx, sy, sz);
  }
}

void ExpectationGroupAvx2(int L, const double* re, const double* im, int first, double* sx,
                          double* sy, double* sz) {
  ExpectationGroupImpl(L, re, im, first, sx, sy, sz);
}

}  // namespace korvex
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
