// The expectation values of all qubits at once against spin_expectation of
// each qubit: the same bytes, for both vector versions, on one thread and
// on several.
#include "simd/fast_expectation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kernels/kernels.h"
#include "model/operation.h"
#include "simd/parallelism.h"

namespace korvex {
namespace {

// Version (qubits side by side, vector bits) and threads (threads,
// smallest threaded L) of one run.
struct Config {
  int group_qubits;  // side by side
  int vector_width;  // doubles per vector
  int threads;
  int min_qubits;
};

// Each version on one thread (two qubits side by side with SSE2 and with
// AVX2); an odd thread count (groups shared unevenly); one thread per
// core, down to tiny states; the widest and the narrowest version on
// several threads.
const Config kConfigs[] = {
    {2, 2, 1, 99}, {2, 0, 1, 99}, {4, 0, 1, 99}, {8, 0, 1, 99},
    {0, 0, 3, 1},  {0, 0, 8, 1},  {8, 0, 8, 1},  {0, 2, 8, 1},
};

void Use(const Config& c) {
  SetExpectationGroupQubits(c.group_qubits);
  SetVectorWidth(c.vector_width);
  SetThreadCount(c.threads);
  SetExpectationMinThreadedQubits(c.min_qubits);
}

// Magnitudes spread over many binades, plus zeros of both signs: any
// reassociated or split sum then rounds differently.
std::vector<double> RandomValues(int n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 10);
  std::uniform_int_distribution<int> pick(0, 15);
  std::vector<double> v(n);
  for (double& x : v) {
    const int p = pick(rng);
    x = p == 0 ? 0.0 : (p == 1 ? -0.0 : std::ldexp(value(rng), exponent(rng)));
  }
  return v;
}

struct Values {
  double sx[kMaxSites] = {};
  double sy[kMaxSites] = {};
  double sz[kMaxSites] = {};
  bool operator==(const Values& o) const {
    return std::memcmp(sx, o.sx, sizeof sx) == 0 && std::memcmp(sy, o.sy, sizeof sy) == 0 &&
           std::memcmp(sz, o.sz, sizeof sz) == 0;
  }
};

Values Reference(int L, const std::vector<double>& re, const std::vector<double>& im) {
  std::vector<int> table((1 << L) / 2 * L);
  int bits[kMaxSites];
  build_bit_index_table(L, table.data(), bits);
  Values v;
  for (int j = 1; j <= L; ++j) {
    spin_expectation(1 << (L - 1), re.data(), im.data(), j, v.sx[j - 1], v.sy[j - 1], v.sz[j - 1],
                     table.data(), bits);
  }
  return v;
}

class FastExpectation : public ::testing::Test {
 protected:
  void TearDown() override {
    SetThreadCount(0);
    SetExpectationGroupQubits(0);
    SetVectorWidth(0);
    SetExpectationMinThreadedQubits(-1);
  }
};

TEST_F(FastExpectation, SameBytesAsSpinExpectationForRandomStates) {
  std::mt19937_64 rng(20261212);
  for (int L = 1; L <= kMaxSites; ++L) {
    const int cases = L <= 10 ? 4 : 1;
    for (int c = 0; c < cases; ++c) {
      const std::vector<double> re = RandomValues(1 << L, rng);
      const std::vector<double> im = RandomValues(1 << L, rng);
      const Values expected = Reference(L, re, im);
      for (const Config& config : kConfigs) {
        Use(config);
        Values got;
        FastSpinExpectations(L, re.data(), im.data(), got.sx, got.sy, got.sz);
        EXPECT_TRUE(got == expected)
            << "L=" << L << " group=" << config.group_qubits << " width=" << config.vector_width
            << " threads=" << config.threads << " case " << c;
      }
    }
  }
}

// Qubits of a partly filled group (L not a multiple of the lanes) are
// written; the entries above L are left alone.
TEST_F(FastExpectation, WritesOnlyQubitsOneToL) {
  std::mt19937_64 rng(7);
  for (int L : {3, 5, 13}) {
    const std::vector<double> re = RandomValues(1 << L, rng);
    const std::vector<double> im = RandomValues(1 << L, rng);
    for (const Config& config : kConfigs) {
      Use(config);
      Values got;
      for (int j = L; j < kMaxSites; ++j)
        got.sx[j] = got.sy[j] = got.sz[j] = 42.0;
      FastSpinExpectations(L, re.data(), im.data(), got.sx, got.sy, got.sz);
      for (int j = L; j < kMaxSites; ++j) {
        EXPECT_EQ(got.sx[j], 42.0) << "L=" << L << " j=" << j + 1;
        EXPECT_EQ(got.sy[j], 42.0) << "L=" << L << " j=" << j + 1;
        EXPECT_EQ(got.sz[j], 42.0) << "L=" << L << " j=" << j + 1;
      }
    }
  }
}

// Basis states give +-1 along z for every qubit and 0 across.
TEST_F(FastExpectation, BasisStateHasDefiniteSpins) {
  const int L = 6;
  const int k = 0b101100;
  std::vector<double> re(1 << L, 0.0), im(1 << L, 0.0);
  re[k] = 1.0;
  Values got;
  FastSpinExpectations(L, re.data(), im.data(), got.sx, got.sy, got.sz);
  for (int j = 1; j <= L; ++j) {
    EXPECT_EQ(got.sz[j - 1], (k >> (j - 1)) & 1 ? 1.0 : -1.0) << "qubit " << j;
    EXPECT_EQ(got.sx[j - 1], 0.0) << "qubit " << j;
    EXPECT_EQ(got.sy[j - 1], 0.0) << "qubit " << j;
  }
}

}  // namespace
}  // namespace korvex
