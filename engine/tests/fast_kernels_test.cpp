// The fast kernels and the production step against the straightforward
// reference kernels: the results must be the same bytes, for every vector
// version, on one thread and on several.
#include "simd/fast_kernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine_amplitudes.h"
#include "kernels/kernels.h"
#include "model/numerics.h"
#include "model/phase_tables.h"
#include "model/step.h"
#include "ring_model.h"
#include "simd/parallelism.h"
#include "simd/step_plan.h"

namespace korvex {
namespace {

// Vector version and threads (threads, smallest threaded L) of one run.
struct Config {
  int vector_width;  // doubles per vector
  int threads;
  int min_qubits;
};

const Config kConfigs[] = {
    {2, 1, 99}, {4, 1, 99}, {8, 1, 99},  // each vector version, one thread
    {0, 3, 1},                           // an odd thread count, down to tiny states
    {0, 8, 1},                           // more threads than chunks at small L
};

std::string Describe(const Config& c, int L) {
  return "L=" + std::to_string(L) + " width=" + std::to_string(c.vector_width) +
         " threads=" + std::to_string(c.threads);
}

class FastKernels : public ::testing::Test {
 protected:
  void TearDown() override {
    SetThreadCount(0);
    SetStepMinThreadedQubits(-1);
    SetVectorWidth(0);
  }
  static void Use(const Config& c) {
    SetThreadCount(c.threads);
    SetStepMinThreadedQubits(c.min_qubits);
    SetVectorWidth(c.vector_width);
  }
};

// Real values with some exact zeros of both signs, which expose any change
// in the order or the form of an operation through the sign of a zero.
std::vector<double> RandomValues(int n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_int_distribution<int> pick(0, 15);
  std::vector<double> v(n);
  for (double& x : v) {
    const int p = pick(rng);
    x = p == 0 ? 0.0 : (p == 1 ? -0.0 : value(rng));
  }
  return v;
}

// A state of L qubits with its bit tables, reference kernels at hand.
struct State {
  State(int qubits, std::mt19937_64& rng)
      : L(qubits),
        n(1 << qubits),
        nh(n / 2),
        re(RandomValues(n, rng)),
        im(RandomValues(n, rng)),
        table(nh * qubits),
        bits(kMaxSites) {
    build_bit_index_table(L, table.data(), bits.data());
  }
  bool SameBytes(const State& other) const {
    return std::memcmp(re.data(), other.re.data(), n * sizeof(double)) == 0 &&
           std::memcmp(im.data(), other.im.data(), n * sizeof(double)) == 0;
  }
  void Reference(const FastOp& op) {
    switch (op.kind) {
      case FastOpKind::kFieldRotation:
        apply_field_rotation(L, nh, re.data(), im.data(), op.h, op.dt, table.data(), bits.data());
        break;
      case FastOpKind::kDiagonalPhase:
        apply_diagonal_phase(n, op.c, op.s, re.data(), im.data());
        break;
      case FastOpKind::kRotateY:
        rotate_y_basis(L, nh, re.data(), im.data(), op.direction, table.data(), bits.data());
        break;
      case FastOpKind::kRotateX:
        rotate_x_basis(L, nh, re.data(), im.data(), op.direction, table.data(), bits.data());
        break;
      case FastOpKind::kRenormalise:
        renormalise_rotations(L, n, re.data(), im.data(), op.b);
        break;
    }
  }
  void Fast(const FastOp* ops, int count) { RunFastOps(L, re.data(), im.data(), ops, count); }

  int L, n, nh;
  std::vector<double> re, im;
  std::vector<int> table, bits;
};

// Fields and phase tables shared by the operations of one case.
struct OpData {
  OpData(int L, std::mt19937_64& rng) : h(RandomValues(L, rng)) {
    const int n = 1 << L;
    std::uniform_real_distribution<double> angle(-3.2, 3.2);
    c.resize(n);
    s.resize(n);
    for (int k = 0; k < n; ++k) {
      const double theta = angle(rng);
      c[k] = std::cos(theta);
      s[k] = std::sin(theta);
    }
    h[0] = 0.0;  // a qubit without field still gets its factor
  }
  FastOp Make(FastOpKind kind, int variant) const {
    FastOp op;
    op.kind = kind;
    op.h = h.data();
    op.dt = variant == 0 ? 0.0 : 0.37 * variant;
    op.c = c.data();
    op.s = s.data();
    op.direction = variant % 2 == 0 ? -1 : 1;
    op.b = 1 + variant % 3;
    return op;
  }
  std::vector<double> h, c, s;
};

int CasesFor(int L) {
  return L <= 10 ? 3 : (L <= 13 ? 2 : 1);
}

const FastOpKind kKinds[] = {FastOpKind::kFieldRotation, FastOpKind::kDiagonalPhase,
                             FastOpKind::kRotateY, FastOpKind::kRotateX, FastOpKind::kRenormalise};

TEST_F(FastKernels, EachOperationAloneMatchesItsReferenceKernel) {
  std::mt19937_64 rng(1);
  for (const Config& config : kConfigs) {
    Use(config);
    for (int L = 1; L <= 16; ++L) {
      for (int variant = 0; variant < CasesFor(L); ++variant) {
        const OpData data(L, rng);
        const State start(L, rng);
        for (FastOpKind kind : kKinds) {
          const FastOp op = data.Make(kind, variant);
          State expected = start;
          State actual = start;
          expected.Reference(op);
          actual.Fast(&op, 1);
          ASSERT_TRUE(actual.SameBytes(expected))
              << Describe(config, L) << " kind=" << static_cast<int>(kind)
              << " variant=" << variant;
        }
      }
    }
  }
}

// Random sequences make passes start and end at every kind of boundary.
TEST_F(FastKernels, RandomSequencesMatchTheReferenceCalls) {
  std::mt19937_64 rng(2);
  std::uniform_int_distribution<int> pick_kind(0, 4);
  std::uniform_int_distribution<int> pick_variant(0, 3);
  for (const Config& config : kConfigs) {
    Use(config);
    for (int L = 1; L <= 16; ++L) {
      for (int round = 0; round < CasesFor(L); ++round) {
        const OpData data(L, rng);
        State expected(L, rng);
        State actual = expected;
        FastOp ops[12];
        for (FastOp& op : ops) {
          op = data.Make(kKinds[pick_kind(rng)], pick_variant(rng));
          expected.Reference(op);
        }
        actual.Fast(ops, 12);
        ASSERT_TRUE(actual.SameBytes(expected)) << Describe(config, L) << " round=" << round;
      }
    }
  }
}

// The whole step on the engine's own state, with random phase tables and
// fields, each combination of the no-Jx / no-Jy notes, and tau = 0.
class FastStep : public FastKernels {
 protected:
  static void RandomiseEngine(int L, std::mt19937_64& rng) {
    SetupRunTables(L);
    NumericsState& st = Numerics();
    const int n = st.nst;
    const auto fill = [&](double* dst, const std::vector<double>& src) {
      std::memcpy(dst, src.data(), src.size() * sizeof(double));
    };
    fill(st.psi_r, RandomValues(n, rng));
    fill(st.psi_i, RandomValues(n, rng));
    double* tables[] = {st.cos_x, st.sin_x, st.cos_y, st.sin_y, st.cos_z, st.sin_z};
    for (double* t : tables) {
      fill(t, RandomValues(n, rng));
    }
    fill(st.hx, RandomValues(L, rng));
    fill(st.hy, RandomValues(L, rng));
    fill(st.hz, RandomValues(L, rng));
  }
};

TEST_F(FastStep, ThreeStepsMatchTheReferenceStep) {
  std::mt19937_64 rng(3);
  for (const Config& config : kConfigs) {
    Use(config);
    for (int L = 1; L <= 16; ++L) {
      for (int notes = 0; notes < (L <= 12 ? 4 : 2); ++notes) {
        RandomiseEngine(L, rng);
        Operation op;
        op.no_jx = (notes & 1) != 0;
        op.no_jy = (notes & 2) != 0;
        op.tau = notes == 3 ? 0.0 : 0.05 * (notes + 1);
        const double half_tau = 0.5 * op.tau;
        const std::vector<double> start = testing::EngineState();
        for (int s = 0; s < 3; ++s) {
          ReferenceProductFormulaStep(op, half_tau);
        }
        const std::vector<double> expected = testing::EngineState();
        testing::LoadEngineState(start);
        for (int s = 0; s < 3; ++s) {
          ProductFormulaStep(op, half_tau);
        }
        const std::vector<double> actual = testing::EngineState();
        ASSERT_EQ(std::memcmp(actual.data(), expected.data(), actual.size() * sizeof(double)), 0)
            << Describe(config, L) << " no_jx=" << op.no_jx << " no_jy=" << op.no_jy
            << " tau=" << op.tau;
      }
    }
  }
}

// A physical step: fields and phase tables built by the engine itself.
TEST_F(FastStep, DefaultSettingsMatchOnAnEngineBuiltModel) {
  for (int L : {4, 12, 16}) {
    Operation op = testing::RingOperation(L);
    for (int i = 1; i <= L; ++i) {  // and a driven x field
      op.field[i][kHx1] = 0.1;
      op.field[i][kOx1] = 2.0;
    }
    SetupRunTables(L);
    PrepareRandomState();
    BuildPhaseTables(op);
    EvaluateFields(op, 0.005);
    const std::vector<double> start = testing::EngineState();
    ReferenceProductFormulaStep(op, 0.005);
    const std::vector<double> expected = testing::EngineState();
    testing::LoadEngineState(start);
    ProductFormulaStep(op, 0.005);
    EXPECT_EQ(testing::EngineState(), expected) << "L=" << L;
  }
}

// Every butterfly of a plan lies inside its pass's local bits, and the
// passes take the operations in order without gaps.
TEST(StepPlanTest, PassesCoverTheOperationsInOrderWithLocalButterflies) {
  FastOp ops[17];
  for (int i = 0; i < 17; ++i) {
    ops[i].kind = kKinds[i % 5];
  }
  static StepPlan plan;
  for (int L = 1; L <= 16; ++L) {
    for (int chunk_bits = 1; chunk_bits <= 12; ++chunk_bits) {
      BuildStepPlan(L, chunk_bits, 3, ops, 17, plan);
      int next = 0;
      for (int p = 0; p < plan.pass_count; ++p) {
        const StepPass& pass = plan.passes[p];
        ASSERT_EQ(pass.atom_begin, next);
        ASSERT_LT(pass.atom_begin, pass.atom_end);
        ASSERT_EQ(pass.low_bits + pass.high_end - pass.high_begin, plan.chunk_bits);
        for (int a = pass.atom_begin; a < pass.atom_end; ++a) {
          const StepAtom& atom = plan.atoms[a];
          if (atom.kind == AtomKind::kButterflyX || atom.kind == AtomKind::kButterflyY) {
            EXPECT_TRUE(atom.bit < pass.low_bits ||
                        (atom.bit >= pass.high_begin && atom.bit < pass.high_end))
                << "L=" << L << " chunk_bits=" << chunk_bits << " pass=" << p;
          }
        }
        next = pass.atom_end;
      }
      EXPECT_EQ(next, plan.atom_count);
    }
  }
}

}  // namespace
}  // namespace korvex
