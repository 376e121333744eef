// The sums of one group of qubits for one vector width. Included once per
// width by fast_expectation_<version>.cpp with KORVEX_EXP_LANES set to the
// number of doubles per vector (2, 4 or 8), inside that file's target switch.
//
// One lane per qubit: a vector accumulator holds the running sums of the
// group's qubits, and each lane adds its own qubit's terms in ascending pair
// order, so every sum is the reference's sequential sum. The terms
// themselves are formed along the pair index (W pairs of one qubit per
// vector, as the amplitudes lie in memory) and then transposed into
// qubit lanes.
#ifndef KORVEX_EXP_LANES
#error "KORVEX_EXP_LANES must be set before including fast_expectation_impl.h"
#endif

namespace korvex {
namespace {

constexpr int kW = KORVEX_EXP_LANES;
typedef double Vec __attribute__((vector_size(kW * sizeof(double))));

inline Vec LoadVec(const double* p) {
  Vec v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

// The amplitudes of the pairs t0 .. t0 + kW - 1 of one qubit, lane i
// holding pair t0 + i.
struct PairVecs {
  Vec r0, m0, r1, m1;
};

// A qubit whose bit value kBit is below kW has its kW pairs interleaved in
// the 2 kW amplitudes from 2 t0: split them into the lower and upper members.
template <int kBit>
inline void SplitPairs(Vec a, Vec b, Vec& lower, Vec& upper) {
#if KORVEX_EXP_LANES == 8
  if constexpr (kBit == 1) {
    lower = __builtin_shufflevector(a, b, 0, 2, 4, 6, 8, 10, 12, 14);
    upper = __builtin_shufflevector(a, b, 1, 3, 5, 7, 9, 11, 13, 15);
  } else if constexpr (kBit == 2) {
    lower = __builtin_shufflevector(a, b, 0, 1, 4, 5, 8, 9, 12, 13);
    upper = __builtin_shufflevector(a, b, 2, 3, 6, 7, 10, 11, 14, 15);
  } else {
    lower = __builtin_shufflevector(a, b, 0, 1, 2, 3, 8, 9, 10, 11);
    upper = __builtin_shufflevector(a, b, 4, 5, 6, 7, 12, 13, 14, 15);
  }
#elif KORVEX_EXP_LANES == 4
  if constexpr (kBit == 1) {
    lower = __builtin_shufflevector(a, b, 0, 2, 4, 6);
    upper = __builtin_shufflevector(a, b, 1, 3, 5, 7);
  } else {
    lower = __builtin_shufflevector(a, b, 0, 1, 4, 5);
    upper = __builtin_shufflevector(a, b, 2, 3, 6, 7);
  }
#else
  lower = __builtin_shufflevector(a, b, 0, 2);
  upper = __builtin_shufflevector(a, b, 1, 3);
#endif
}

template <int kBit>
inline void LoadInterleavedPairs(const double* re, const double* im, int t0, PairVecs& p) {
  const int k = 2 * t0;
  SplitPairs<kBit>(LoadVec(re + k), LoadVec(re + k + kW), p.r0, p.r1);
  SplitPairs<kBit>(LoadVec(im + k), LoadVec(im + k + kW), p.m0, p.m1);
}

// For a bit value of at least kW the kW lower members are consecutive
// amplitudes from k0 (t0 is a multiple of kW).
inline void LoadSeparatePairs(const double* re, const double* im, int k0, int bit, PairVecs& p) {
  p.r0 = LoadVec(re + k0);
  p.m0 = LoadVec(im + k0);
  p.r1 = LoadVec(re + k0 + bit);
  p.m1 = LoadVec(im + k0 + bit);
}

// The reference's expressions, evaluated left to right.
enum class Sum { kZ, kX, kY };

template <Sum kSum>
inline Vec Term(const PairVecs& p) {
  if constexpr (kSum == Sum::kZ) {
    return p.r1 * p.r1 + p.m1 * p.m1 - p.r0 * p.r0 - p.m0 * p.m0;
  } else if constexpr (kSum == Sum::kX) {
    return p.r0 * p.r1 + p.m0 * p.m1;
  } else {
    return p.r1 * p.m0 - p.m1 * p.r0;
  }
}

// acc += the terms of pairs t0, t0 + 1, ... in this order, where v[q] holds
// the kW consecutive terms of qubit q: lane q of acc adds v[q][0], v[q][1], ...
inline void AddTransposed(const Vec (&v)[kW], Vec& acc) {
#if KORVEX_EXP_LANES == 8
  // Three rounds of interleaving: terms 2i and 2i + 1 of neighbouring
  // qubits, then of neighbouring pairs of qubits, then of the two halves.
  Vec even[4];
  Vec odd[4];
  for (int i = 0; i < 4; ++i) {
    even[i] = __builtin_shufflevector(v[2 * i], v[2 * i + 1], 0, 8, 2, 10, 4, 12, 6, 14);
    odd[i] = __builtin_shufflevector(v[2 * i], v[2 * i + 1], 1, 9, 3, 11, 5, 13, 7, 15);
  }
  // t04[h]: terms 0 and 4 of qubits 4h .. 4h + 3; likewise t15, t26, t37.
  Vec t04[2];
  Vec t26[2];
  Vec t15[2];
  Vec t37[2];
  for (int h = 0; h < 2; ++h) {
    t04[h] = __builtin_shufflevector(even[2 * h], even[2 * h + 1], 0, 1, 8, 9, 4, 5, 12, 13);
    t26[h] = __builtin_shufflevector(even[2 * h], even[2 * h + 1], 2, 3, 10, 11, 6, 7, 14, 15);
    t15[h] = __builtin_shufflevector(odd[2 * h], odd[2 * h + 1], 0, 1, 8, 9, 4, 5, 12, 13);
    t37[h] = __builtin_shufflevector(odd[2 * h], odd[2 * h + 1], 2, 3, 10, 11, 6, 7, 14, 15);
  }
  acc = acc + __builtin_shufflevector(t04[0], t04[1], 0, 1, 2, 3, 8, 9, 10, 11);
  acc = acc + __builtin_shufflevector(t15[0], t15[1], 0, 1, 2, 3, 8, 9, 10, 11);
  acc = acc + __builtin_shufflevector(t26[0], t26[1], 0, 1, 2, 3, 8, 9, 10, 11);
  acc = acc + __builtin_shufflevector(t37[0], t37[1], 0, 1, 2, 3, 8, 9, 10, 11);
  acc = acc + __builtin_shufflevector(t04[0], t04[1], 4, 5, 6, 7, 12, 13, 14, 15);
  acc = acc + __builtin_shufflevector(t15[0], t15[1], 4, 5, 6, 7, 12, 13, 14, 15);
  acc = acc + __builtin_shufflevector(t26[0], t26[1], 4, 5, 6, 7, 12, 13, 14, 15);
  acc = acc + __builtin_shufflevector(t37[0], t37[1], 4, 5, 6, 7, 12, 13, 14, 15);
#elif KORVEX_EXP_LANES == 4
  const Vec even01 = __builtin_shufflevector(v[0], v[1], 0, 4, 2, 6);
  const Vec odd01 = __builtin_shufflevector(v[0], v[1], 1, 5, 3, 7);
  const Vec even23 = __builtin_shufflevector(v[2], v[3], 0, 4, 2, 6);
  const Vec odd23 = __builtin_shufflevector(v[2], v[3], 1, 5, 3, 7);
  acc = acc + __builtin_shufflevector(even01, even23, 0, 1, 4, 5);
  acc = acc + __builtin_shufflevector(odd01, odd23, 0, 1, 4, 5);
  acc = acc + __builtin_shufflevector(even01, even23, 2, 3, 6, 7);
  acc = acc + __builtin_shufflevector(odd01, odd23, 2, 3, 6, 7);
#else
  acc = acc + __builtin_shufflevector(v[0], v[1], 0, 2);
  acc = acc + __builtin_shufflevector(v[0], v[1], 1, 3);
#endif
}

constexpr int Log2(int x) {
  return x <= 1 ? 0 : 1 + Log2(x / 2);
}
// Qubits 1 .. kSmall of the first group have bit values below kW.
constexpr int kSmall = Log2(kW);

// The terms of one sum for the pairs t0 .. t0 + kW - 1 of every lane's
// qubit, added in pair order to that lane of acc. The terms are formed
// again for each sum: that keeps the vectors in registers.
template <Sum kSum, bool kFirstGroup>
inline void AddBlock(const double* re, const double* im, int t0, const int (&k0)[kW],
                     const int (&bits)[kW], Vec& acc) {
  Vec terms[kW];
  PairVecs p;
  int q = 0;
  if constexpr (kFirstGroup) {
    LoadInterleavedPairs<1>(re, im, t0, p);
    terms[q++] = Term<kSum>(p);
    if constexpr (kSmall >= 2) {
      LoadInterleavedPairs<2>(re, im, t0, p);
      terms[q++] = Term<kSum>(p);
    }
    if constexpr (kSmall >= 3) {
      LoadInterleavedPairs<4>(re, im, t0, p);
      terms[q++] = Term<kSum>(p);
    }
  }
  for (; q < kW; ++q) {
    LoadSeparatePairs(re, im, k0[q], bits[q], p);
    terms[q] = Term<kSum>(p);
  }
  AddTransposed(terms, acc);
}

// Qubits first .. first + kW - 1; lanes above L repeat qubit L and are
// dropped at the end. The first group (first = 1) holds the qubits whose
// pairs interleave within a vector.
template <bool kFirstGroup>
inline void SumGroup(int L, const double* re, const double* im, int first, double* sx, double* sy,
                     double* sz) {
  const int nh = 1 << (L - 1);
  int bits[kW];
  for (int q = 0; q < kW; ++q) {
    const int j = first + q <= L ? first + q : L;
    bits[q] = 1 << (j - 1);
  }
  Vec sum_z = {};
  Vec sum_x = {};
  Vec sum_y = {};
  for (int t0 = 0; t0 < nh; t0 += kW) {
    int k0[kW];
    for (int q = 0; q < kW; ++q) {
      k0[q] = ((t0 & ~(bits[q] - 1)) << 1) | (t0 & (bits[q] - 1));
    }
    AddBlock<Sum::kZ, kFirstGroup>(re, im, t0, k0, bits, sum_z);
    AddBlock<Sum::kX, kFirstGroup>(re, im, t0, k0, bits, sum_x);
    AddBlock<Sum::kY, kFirstGroup>(re, im, t0, k0, bits, sum_y);
  }
  for (int q = 0; q < kW && first + q <= L; ++q) {
    const int j = first + q;
    sz[j - 1] = sum_z[q];
    sx[j - 1] = 2.0 * sum_x[q];
    sy[j - 1] = 2.0 * sum_y[q];
  }
}

// Needs 2^(L-1) >= kW, so that qubits 1 .. kSmall exist.
inline void ExpectationGroupImpl(int L, const double* re, const double* im, int first, double* sx,
                                 double* sy, double* sz) {
  if (first == 1) {
    SumGroup<true>(L, re, im, first, sx, sy, sz);
  } else {
    SumGroup<false>(L, re, im, first, sx, sy, sz);
  }
}

}  // namespace
}  // namespace korvex
