// The state-vector kernels and RANFX on small hand-checked states.
#include "kernels/kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "model/numerics.h"
#include "model/ranfx.h"

namespace korvex {
namespace {

using cplx = std::complex<double>;

// A state of L qubits with its own bit tables.
struct SmallState {
  // Sizes follow from L: n = 2^L amplitudes and nh = n/2 index pairs per qubit, so the table holds
  // L columns of nh entries. For L = 3, build_bit_index_table fills 12 entries and the first 3 of
  // the 16 bit slots.
  explicit SmallState(int qubits)
      : L(qubits), n(1 << qubits), nh(n / 2), re(n), im(n), table(nh * qubits), bits(16) {
    build_bit_index_table(L, table.data(), bits.data());
  }
  // Expects at least n amplitudes in index order and splits each one into the separate real and
  // imaginary arrays that the kernels take.
  void Set(const std::vector<cplx>& amplitudes) {
    for (int k = 0; k < n; ++k) {
      re[k] = amplitudes[k].real();
      im[k] = amplitudes[k].imag();
    }
  }
  cplx At(int k) const { return {re[k], im[k]}; }
  // A fixed linear congruential sequence, so each seed gives the same state on every run. With
  // 32-bit unsigned arithmetic, x >> 8 keeps the top 24 bits, and dividing by 2^24 then
  // subtracting 0.5 puts each part in [-0.5, 0.5).
  void SetRandom(unsigned seed) {
    unsigned x = seed;
    for (int k = 0; k < n; ++k) {
      x = x * 1103515245u + 12345u;
      re[k] = static_cast<double>(x >> 8) / 16777216.0 - 0.5;
      x = x * 1103515245u + 12345u;
      im[k] = static_cast<double>(x >> 8) / 16777216.0 - 0.5;
    }
  }
  int L, n, nh;
  std::vector<double> re, im;
  std::vector<int> table, bits;
};

// Column j lists, in increasing order, every index whose bit j-1 is clear, and bits[j-1] is
// 2^(j-1). For L = 3, qubit 2 gives 0, 1, 4, 5: each entry k pairs with k + 2.
TEST(KernelBitIndexTable, ColumnsListIndicesWithTheQubitBitClear) {
  SmallState one(1);
  EXPECT_EQ(one.table, std::vector<int>({0}));
  EXPECT_EQ(one.bits[0], 1);

  SmallState three(3);
  EXPECT_EQ(three.table, std::vector<int>({0, 2, 4, 6, 0, 1, 4, 5, 0, 1, 2, 3}));
  EXPECT_EQ(std::vector<int>(three.bits.begin(), three.bits.begin() + 3),
            std::vector<int>({1, 2, 4}));
}

// One entry past the 16-qubit size is preset to -1 and must survive, which catches any write
// beyond the capacity. The last entry of column 16 is 2^15 - 1, all low bits set with bit 15
// clear. Column 2 starts at kMaxStates/2 and runs 0, 1, 4, 5, so its third entry is 4.
TEST(KernelBitIndexTable, SixteenQubitsFillTheWholeCapacity) {
  std::vector<int> table(kMaxStates / 2 * kMaxSites + 1, -1);
  std::vector<int> bits(kMaxSites, 0);
  build_bit_index_table(16, table.data(), bits.data());
  EXPECT_EQ(bits[15], 1 << 15);
  EXPECT_EQ(table[kMaxStates / 2 * kMaxSites - 1], (1 << 15) - 1);
  EXPECT_EQ(table[kMaxStates / 2 * kMaxSites], -1);  // nothing beyond
  EXPECT_EQ(table[kMaxStates / 2], 0);               // column 2 starts again at 0
  EXPECT_EQ(table[kMaxStates / 2 + 2], 4);
}

// j is the 1-based qubit. Amplitudes are in index order, and a set bit j-1 in the index means
// qubit j is up.
struct ExpectationCase {
  const char* name;
  int L;
  int j;
  std::vector<cplx> amplitudes;
  double sx, sy, sz;
};

// The signs follow from the cases: index 1 of one qubit is up (sz = +1), and the state (1, i)/√2
// gives sy = -1.
TEST(KernelSpinExpectation, BasisAndSuperpositionStates) {
  const double h = 1.0 / std::sqrt(2.0);
  const cplx i(0.0, 1.0);
  const std::vector<ExpectationCase> cases = {
      {"one qubit up", 1, 1, {0.0, 1.0}, 0.0, 0.0, 1.0},
      {"all down, qubit 1", 3, 1, {1, 0, 0, 0, 0, 0, 0, 0}, 0.0, 0.0, -1.0},
      {"all down, qubit 3", 3, 3, {1, 0, 0, 0, 0, 0, 0, 0}, 0.0, 0.0, -1.0},
      {"x superposition", 1, 1, {h, h}, 1.0, 0.0, 0.0},
      {"(1, i)", 1, 1, {h, i * h}, 0.0, -1.0, 0.0},
      {"(1, -i)", 1, 1, {h, -i * h}, 0.0, 1.0, 0.0},
      // Qubit 2 of |k=2> (qubit 2 up) times (|0> + |1>) of qubit 1.
      {"qubit 2 up in a product", 2, 2, {0.0, 0.0, h, h}, 0.0, 0.0, 1.0},
      {"qubit 1 of the same", 2, 1, {0.0, 0.0, h, h}, 1.0, 0.0, 0.0},
  };
  for (const ExpectationCase& c : cases) {
    SmallState s(c.L);
    s.Set(c.amplitudes);
    // Started at 9 so that an output the kernel leaves unwritten cannot pass by chance.
    double sx = 9, sy = 9, sz = 9;
    spin_expectation(s.nh, s.re.data(), s.im.data(), c.j, sx, sy, sz, s.table.data(),
                     s.bits.data());
    EXPECT_NEAR(sx, c.sx, 1e-15) << c.name;
    EXPECT_NEAR(sy, c.sy, 1e-15) << c.name;
    EXPECT_NEAR(sz, c.sz, 1e-15) << c.name;
  }
}

// Every result is exact, because each Pauli operator only swaps, negates or multiplies by ±i, so
// EXPECT_EQ can compare complex values directly.
TEST(KernelPauli, OneApplicationMatchesTheMatricesInUpDownOrder) {
  // Two qubits, acting on qubit 2: pairs (0, 2) and (1, 3).
  SmallState s(2);
  const std::vector<cplx> a = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  s.Set(a);
  const cplx i(0.0, 1.0);
  std::vector<double> dr(4), di(4);
  auto result = [&](int k) { return cplx(dr[k], di[k]); };

  apply_sigma_z(s.nh, s.re.data(), s.im.data(), 2, dr.data(), di.data(), s.table.data(),
                s.bits.data());
  EXPECT_EQ(result(0), -a[0]);
  EXPECT_EQ(result(1), -a[1]);
  EXPECT_EQ(result(2), a[2]);
  EXPECT_EQ(result(3), a[3]);

  apply_sigma_x(s.nh, s.re.data(), s.im.data(), 2, dr.data(), di.data(), s.table.data(),
                s.bits.data());
  EXPECT_EQ(result(0), a[2]);
  EXPECT_EQ(result(2), a[0]);
  EXPECT_EQ(result(1), a[3]);

  apply_sigma_y(s.nh, s.re.data(), s.im.data(), 2, dr.data(), di.data(), s.table.data(),
                s.bits.data());
  EXPECT_EQ(result(0), i * a[2]);
  EXPECT_EQ(result(2), -i * a[0]);
  EXPECT_EQ(result(1), i * a[3]);
  EXPECT_EQ(result(3), -i * a[1]);
}

// Swaps, negations and factors of ±i lose no bits, so applying each operator twice must restore
// the bytes exactly. Sigma_x and sigma_z run with output equal to input, while sigma_y goes out to
// the scratch pair and back.
TEST(KernelPauli, TwiceReturnsTheStartingState) {
  SmallState s(4);
  s.SetRandom(7);
  const std::vector<double> re0 = s.re, im0 = s.im;
  for (int j = 1; j <= 4; ++j) {
    for (int twice = 0; twice < 2; ++twice) {
      apply_sigma_x(s.nh, s.re.data(), s.im.data(), j, s.re.data(), s.im.data(), s.table.data(),
                    s.bits.data());
    }
    for (int twice = 0; twice < 2; ++twice) {
      apply_sigma_z(s.nh, s.re.data(), s.im.data(), j, s.re.data(), s.im.data(), s.table.data(),
                    s.bits.data());
    }
    std::vector<double> wr(s.n), wi(s.n);
    apply_sigma_y(s.nh, s.re.data(), s.im.data(), j, wr.data(), wi.data(), s.table.data(),
                  s.bits.data());
    apply_sigma_y(s.nh, wr.data(), wi.data(), j, s.re.data(), s.im.data(), s.table.data(),
                  s.bits.data());
  }
  EXPECT_EQ(s.re, re0);
  EXPECT_EQ(s.im, im0);
}

// The basis rotations are unnormalised. Per qubit, a rotation and its opposite scale the
// amplitudes by 2, so for L = 4 the amplitudes grow by 2^4 and the squared norm by 256.
// renormalise_rotations with b = 1 then divides by 2^4.
TEST(KernelRotations, OppositePairsReturnTheStateAfterRescaling) {
  struct Pair {
    const char* name;
    bool y;
    int first, second;
  };
  for (const Pair& p : {Pair{"y", true, -1, 1}, Pair{"x", false, 1, -1}}) {
    SmallState s(4);
    s.SetRandom(3);
    const std::vector<double> re0 = s.re, im0 = s.im;
    for (int direction : {p.first, p.second}) {
      if (p.y) {
        rotate_y_basis(s.L, s.nh, s.re.data(), s.im.data(), direction, s.table.data(),
                       s.bits.data());
      } else {
        rotate_x_basis(s.L, s.nh, s.re.data(), s.im.data(), direction, s.table.data(),
                       s.bits.data());
      }
    }
    double grown = 0, start = 0;
    state_norm(s.L, s.re.data(), s.im.data(), grown);
    state_norm(s.L, re0.data(), im0.data(), start);
    EXPECT_NEAR(grown / start, 256.0, 1e-12) << p.name;  // (2^L)^2
    renormalise_rotations(s.L, s.n, s.re.data(), s.im.data(), 1);
    for (int k = 0; k < s.n; ++k) {
      EXPECT_NEAR(s.re[k], re0[k], 1e-15) << p.name << " k " << k;
      EXPECT_NEAR(s.im[k], im0[k], 1e-15) << p.name << " k " << k;
    }
  }
}

// The unnormalised rotation leaves the up amplitude with magnitude 2h = √2 rather than 1. The
// arguments 1, 1 are L and nh for one qubit.
TEST(KernelRotations, IntoTheAxisBasisMapsItsEigenstatesOntoBasisStates) {
  const double h = 1.0 / std::sqrt(2.0);
  const cplx i(0.0, 1.0);
  // Into the y basis (direction -1): the sigma_y = +1 eigenstate (1, -i)
  // lands on spin up. Into the x basis (+1): (1, 1) lands on spin up.
  SmallState y(1);
  y.Set({h, -i * h});
  rotate_y_basis(1, 1, y.re.data(), y.im.data(), -1, y.table.data(), y.bits.data());
  EXPECT_NEAR(std::abs(y.At(0)), 0.0, 1e-15);
  EXPECT_NEAR(std::abs(y.At(1)), 2.0 * h, 1e-15);

  SmallState x(1);
  x.Set({h, h});
  rotate_x_basis(1, 1, x.re.data(), x.im.data(), 1, x.table.data(), x.bits.data());
  EXPECT_NEAR(std::abs(x.At(0)), 0.0, 1e-15);
  EXPECT_NEAR(std::abs(x.At(1)), 2.0 * h, 1e-15);
}

// The factor is 2^-(L·b): with L = 3 and b = 3 that is 2^-9 = 1/512. Scaling by a power of two is
// exact, so EXPECT_EQ holds.
TEST(KernelRescaling, FactorIsTwoToMinusAB) {
  SmallState s(3);
  s.Set({1, 2, 3, 4, 5, 6, 7, 8});
  renormalise_rotations(3, s.n, s.re.data(), s.im.data(), 3);
  EXPECT_EQ(s.re[7], 8.0 / 512.0);
  EXPECT_EQ(s.re[0], 1.0 / 512.0);
}

// state_norm returns the sum of squared magnitudes, without a square root: 1+4+9+16+25+36+49+64 =
// 204.
TEST(KernelNormAndInnerProduct, SumsInIndexOrderWithTheFirstVectorConjugated) {
  SmallState s(2);
  s.Set({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  double norm = 0;
  state_norm(2, s.re.data(), s.im.data(), norm);
  EXPECT_EQ(norm, 204.0);

  SmallState b(2);
  b.Set({{0, 1}, {1, 0}, {0, 0}, {2, -1}});
  double re = 0, im = 0;
  inner_product(2, s.re.data(), s.im.data(), b.re.data(), b.im.data(), re, im);
  // conj(1+2i) i + conj(3+4i) + conj(7+8i)(2-i) = (2+i) + (3-4i) + (6-23i)
  EXPECT_EQ(re, 11.0);
  EXPECT_EQ(im, -26.0);
  double re2 = 0, im2 = 0;
  // The second inner product must agree to the bit, not just approximately.
  inner_product_entry(2, s.re.data(), s.im.data(), b.re.data(), b.im.data(), re2, im2);
  EXPECT_EQ(re2, re);
  EXPECT_EQ(im2, im);

  // clear_state takes the amplitude count (4 for two qubits), whereas state_norm takes L.
  clear_state(4, s.re.data(), s.im.data());
  state_norm(2, s.re.data(), s.im.data(), norm);
  EXPECT_EQ(norm, 0.0);
}

TEST(KernelPhases, DiagonalPhaseAndFieldRotationMultiplyByTheirExponentials) {
  SmallState s(3);
  s.SetRandom(11);
  const std::vector<double> re0 = s.re, im0 = s.im;
  std::vector<double> c(s.n), sn(s.n);
  for (int k = 0; k < s.n; ++k) {
    c[k] = std::cos(0.3 * k);
    sn[k] = std::sin(0.3 * k);
  }
  // With c = cos θ and s = sin θ, each amplitude k is multiplied by exp(-iθ_k), as the expected
  // value below shows.
  apply_diagonal_phase(s.n, c.data(), sn.data(), s.re.data(), s.im.data());
  for (int k = 0; k < s.n; ++k) {
    const cplx expected = cplx(re0[k], im0[k]) * std::exp(cplx(0.0, -0.3 * k));
    EXPECT_NEAR(std::abs(s.At(k) - expected), 0.0, 1e-15) << k;
  }

  // Fields on qubits 1..3; amplitude k gets exp(i alpha_j) for every set
  // bit j and exp(-i alpha_j) for every clear one, alpha_j = dt h_j / 2.
  s.SetRandom(5);
  const std::vector<double> re1 = s.re, im1 = s.im;
  const double h[3] = {0.7, -1.3, 2.1};
  const double dt = 0.4;
  apply_field_rotation(3, s.nh, s.re.data(), s.im.data(), h, dt, s.table.data(), s.bits.data());
  for (int k = 0; k < s.n; ++k) {
    double phase = 0.0;
    for (int j = 0; j < 3; ++j) {
      // Bit j of k is qubit j+1, which is driven by h[j]. For example, k = 5 has qubits 1 and 3
      // up, giving a phase of 0.2·(0.7 + 1.3 + 2.1).
      phase += ((k >> j) & 1 ? 1.0 : -1.0) * 0.5 * dt * h[j];
    }
    const cplx expected = cplx(re1[k], im1[k]) * std::exp(cplx(0.0, phase));
    EXPECT_NEAR(std::abs(s.At(k) - expected), 0.0, 1e-15) << k;
  }
}

TEST(KernelRanfx, FirstNumbersFromTheLoadStateAndAfterSeedingWithOne) {
  // Restoring the state the generator has at load time makes the sequence independent of any ranfx
  // calls in earlier tests. The 5e-11 tolerance is half a unit in the tenth decimal.
  ranfx_restore_load_state_for_testing();
  EXPECT_NEAR(ranfx(), 0.0991501940, 5e-11);
  EXPECT_NEAR(ranfx(), 0.7982384024, 5e-11);
  EXPECT_NEAR(ranfx(), 0.9383588515, 5e-11);

  ranfx_restore_load_state_for_testing();
  EXPECT_EQ(ranfx_seed(1.0), 1.0);
  EXPECT_NEAR(ranfx(), 0.4777781402, 5e-11);
  EXPECT_NEAR(ranfx(), 0.4196104563, 5e-11);
  EXPECT_NEAR(ranfx(), 0.3169869851, 5e-11);
}

// ranfx_seed returns the word it stores. That value is truncated toward zero, raised to 1 for
// values below 1 and for NaN, and capped at 2147483647 for huge values.
TEST(KernelRanfx, SeedTruncatesAndRaisesToOneAndReplacesOnlyTheFirstWord) {
  struct SeedCase {
    double x;
    double w1;
  };
  for (const SeedCase& c : {SeedCase{0.7, 1.0}, SeedCase{-3.0, 1.0}, SeedCase{12345.9, 12345.0},
                            SeedCase{1e300, 2147483647.0}, SeedCase{NAN, 1.0}}) {
    ranfx_restore_load_state_for_testing();
    EXPECT_EQ(ranfx_seed(c.x), c.w1) << c.x;
    const double first = ranfx();
    // The same first number as seeding with the whole value itself.
    ranfx_restore_load_state_for_testing();
    // Seeding with the stored whole number must give the same first draw as seeding with the raw
    // value.
    ranfx_seed(c.w1);
    EXPECT_EQ(ranfx(), first) << c.x;
  }
  // The other words run on: reseeding mid-sequence does not repeat it.
  ranfx_restore_load_state_for_testing();
  ranfx_seed(1.0);
  const double fresh = ranfx();
  // Only the first word is replaced, so the other words keep their advanced values and the draw
  // differs from the fresh one.
  ranfx_seed(1.0);
  EXPECT_NE(ranfx(), fresh);
}

TEST(KernelRanfx, ResultsStayInsideTheOpenUnitInterval) {
  ranfx_restore_load_state_for_testing();
  // The bounds are strict, so the generator may return neither 0 nor 1. ASSERT stops at the first
  // bad draw instead of reporting thousands of failures.
  for (int n = 0; n < 200000; ++n) {
    const double r = ranfx();
    ASSERT_GT(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace korvex
