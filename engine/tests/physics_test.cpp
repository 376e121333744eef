// The engine's model against the independent dense-matrix oracle: the
// product-formula propagation, the energy, the Hamiltonian and the ground
// state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "dense_model.h"
#include "model/energy.h"
#include "model/ground_state.h"
#include "model/numerics.h"
#include "model/phase_tables.h"
#include "model/step.h"

namespace korvex {
namespace {

using dense::cplx;

// The first nst amplitudes of psi are copied, so psi must hold at least that many entries;
// SetupRunTables must come first so that nst is set.
void LoadState(const std::vector<cplx>& psi) {
  NumericsState& st = Numerics();
  for (int k = 0; k < st.nst; ++k) {
    st.psi_r[k] = psi[k].real();
    st.psi_i[k] = psi[k].imag();
  }
}

std::vector<cplx> EngineState() {
  const NumericsState& st = Numerics();
  std::vector<cplx> psi(st.nst);
  for (int k = 0; k < st.nst; ++k) {
    psi[k] = cplx(st.psi_r[k], st.psi_i[k]);
  }
  return psi;
}

// The Euclidean norm of a - b is taken over a's length, so b must be at least as long as a.
double Distance(const std::vector<cplx>& a, const std::vector<cplx>& b) {
  double sum = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    sum += std::norm(a[k] - b[k]);
  }
  return std::sqrt(sum);
}

// Runs `steps` engine steps of length tau from psi, as the time loop does:
// fields at the middle of each step, then one product-formula step.
std::vector<cplx> EngineRun(int L, Operation op, const std::vector<cplx>& psi, double tau,
                            int steps) {
  // op is taken by value, so setting tau here leaves the caller's operation unchanged.
  op.tau = tau;
  SetupRunTables(L);
  LoadState(psi);
  LoadStaticFields(op);
  // The phase tables depend on tau, so they are built once per run, after tau has been set.
  BuildPhaseTables(op);
  const double half_tau = 0.5 * tau;
  for (int s = 1; s <= steps; ++s) {
    const double time = tau * s;
    // Step s covers the interval from (s-1) tau to s tau; with tau = 1/16, the first step
    // evaluates the fields at 1/32, and ProductFormulaStep is given half of tau.
    EvaluateFields(op, time - half_tau);
    ProductFormulaStep(op, half_tau);
  }
  return EngineState();
}

// The same with exact exponentials of H at each step's midpoint.
std::vector<cplx> OracleRun(int L, const Operation& op, std::vector<cplx> psi, double tau,
                            int steps) {
  std::vector<double> h[3];
  for (int s = 1; s <= steps; ++s) {
    // The oracle evaluates the fields at the same midpoints as EngineRun, so the two runs differ
    // only by the splitting error.
    dense::FieldsAt(L, op, tau * s - 0.5 * tau, h);
    dense::Propagate(dense::Hamiltonian(L, op, h), tau, psi);
  }
  return psi;
}

TEST(PhysicsProductFormula, AgreesWithExactPropagationToSecondOrder) {
  const double total_time = 1.0;
  for (int L = 3; L <= 6; ++L) {
    for (bool time_dependent : {false, true}) {
      // The seeds depend on L, so each size uses the same operation and start state for both step
      // sizes.
      const Operation op = dense::RandomOperation(L, 100 + L, time_dependent);
      const std::vector<cplx> start = dense::RandomState(L, 200 + L);
      double error[2] = {0.0, 0.0};
      for (int halving = 0; halving < 2; ++halving) {
        // 16 steps and then 32: for a second-order method, halving tau divides the error by about
        // 2^2 = 4, which is the ratio checked below.
        const int steps = 16 << halving;
        const double tau = total_time / steps;
        const std::vector<cplx> engine = EngineRun(L, op, start, tau, steps);
        error[halving] = Distance(engine, OracleRun(L, op, start, tau, steps));
        // The step is unitary, so the norm must stay at 1 to rounding accuracy.
        EXPECT_NEAR(ComputeNorm(), 1.0, 1e-12) << "L " << L;
      }
      SCOPED_TRACE(testing::Message() << "L " << L << " time-dependent " << time_dependent);
      EXPECT_LT(error[0], 0.005);
      EXPECT_GT(error[0], 1e-6);  // the splitting error is really there
      EXPECT_NEAR(error[0] / error[1], 4.0, 0.1);
    }
  }
}

TEST(PhysicsProductFormula, NoJxAndNoJyNotesLeaveThoseCouplingsOut) {
  const int L = 4;
  Operation op = dense::RandomOperation(L, 7);
  // With both notes set, the engine must give the same state as with jx and jy zeroed in every
  // pair, and it must report exx and eyy as exactly zero.
  op.no_jx = true;
  op.no_jy = true;
  Operation stripped = op;
  for (int p = 0; p < op.npairs; ++p) {
    stripped.pairs[p].jx = 0.0;
    stripped.pairs[p].jy = 0.0;
  }
  const std::vector<cplx> start = dense::RandomState(L, 8);
  const std::vector<cplx> with_notes = EngineRun(L, op, start, 0.05, 10);
  const Energy e = CurrentEnergy(op);
  EXPECT_EQ(e.exx, 0.0);
  EXPECT_EQ(e.eyy, 0.0);
  const std::vector<cplx> without = EngineRun(L, stripped, start, 0.05, 10);
  EXPECT_LT(Distance(with_notes, without), 1e-14);
}

struct PrecessionCase {
  const char* name;
  FieldParam param;
  // Expected qubit values of qubit 1 at time t.
  double (*x)(double);
  double (*y)(double);
};

// Every coupling is zero, so the only term is the unit field on qubit 1; the state is checked
// against closed forms at each step, and qubit 2 stays up with x = y = 0.5 and z = 0.
TEST(PhysicsProductFormula, SingleQubitPrecessionFromAllSpinsUp) {
  const PrecessionCase cases[] = {
      {"Hx0", kHx0, [](double) { return 0.5; }, [](double t) { return (1.0 - std::sin(t)) / 2; }},
      {"Hy0", kHy0, [](double t) { return (1.0 + std::sin(t)) / 2; }, [](double) { return 0.5; }},
  };
  const int steps = 100;
  // 100 steps reach t = pi, where (1 - cos t) / 2 = 1, so qubit 1 ends fully flipped.
  const double tau = std::numbers::pi / steps;
  for (const PrecessionCase& c : cases) {
    Operation op;
    op.npairs = 1;
    op.pairs[0] = {1, 2, 0.0, 0.0, 0.0};
    op.field[1][c.param] = 1.0;
    op.tau = tau;
    SetupRunTables(2);
    PrepareAllUp();
    LoadStaticFields(op);
    BuildPhaseTables(op);
    double x[kMaxSites], y[kMaxSites], z[kMaxSites];
    for (int s = 1; s <= steps; ++s) {
      const double t = tau * s;
      EvaluateFields(op, t - 0.5 * tau);
      ProductFormulaStep(op, 0.5 * tau);
      ComputeQubitValues(x, y, z);
      ASSERT_NEAR(z[0], (1.0 - std::cos(t)) / 2, 1e-12) << c.name << " t " << t;
      ASSERT_NEAR(x[0], c.x(t), 1e-12) << c.name << " t " << t;
      ASSERT_NEAR(y[0], c.y(t), 1e-12) << c.name << " t " << t;
      ASSERT_NEAR(x[1], 0.5, 1e-12) << c.name;
      ASSERT_NEAR(y[1], 0.5, 1e-12) << c.name;
      ASSERT_NEAR(z[1], 0.0, 1e-12) << c.name;
    }
    EXPECT_NEAR(z[0], 1.0, 1e-12) << c.name;
  }
}

TEST(PhysicsProductFormula, AllZOperationChangesOnlyPhases) {
  const int L = 5;
  Operation op = dense::RandomOperation(L, 21);
  for (int p = 0; p < op.npairs; ++p) {
    op.pairs[p].jx = 0.0;
    op.pairs[p].jy = 0.0;
  }
  op.no_jx = true;
  op.no_jy = true;
  for (int j = 1; j <= L; ++j) {
    // The field parameters from kHx0 through kOy1 are zeroed for every qubit.
    for (int p = kHx0; p <= kOy1; ++p) {
      op.field[j][p] = 0.0;
    }
  }
  const std::vector<cplx> start = dense::RandomState(L, 22);
  SetupRunTables(L);
  LoadState(start);
  double x0[kMaxSites], y0[kMaxSites], z0[kMaxSites];
  // The qubit values of the start state are taken before EngineRun replaces the engine's state.
  ComputeQubitValues(x0, y0, z0);
  const std::vector<cplx> end = EngineRun(L, op, start, 0.1, 30);
  double x[kMaxSites], y[kMaxSites], z[kMaxSites];
  ComputeQubitValues(x, y, z);
  for (int k = 0; k < (1 << L); ++k) {
    // With only diagonal terms left, each amplitude changes only its phase, so the magnitudes
    // match to 1e-14.
    EXPECT_NEAR(std::abs(end[k]), std::abs(start[k]), 1e-14) << k;
  }
  EXPECT_GT(Distance(end, start), 0.1);  // the phases did move
  for (int j = 0; j < L; ++j) {
    EXPECT_NEAR(z[j], z0[j], 1e-14) << j;
  }
}

TEST(PhysicsProductFormula, PairAboveLActsAsCouplingToASpinFixedDown) {
  // Three qubits; a later operation couples qubit 2 to qubit 5. In both the
  // propagation and the energy qubit 5 reads as sigma = -1 on every axis, so
  // the pair acts as +J/4 sigma(2) on each axis.
  const int L = 3;
  Operation op = dense::RandomOperation(L, 31, false);
  // Qubit 5 lies above L = 3, so this pair reaches past the state space; effective drops the pair
  // again, and the dense Hamiltonian receives its replacement term below.
  op.pairs[op.npairs++] = {2, 5, 0.6, -0.8, 0.9};
  Operation effective = op;
  effective.npairs -= 1;
  const std::vector<cplx> start = dense::RandomState(L, 32);

  std::vector<double> h[3];
  dense::FieldsAt(L, op, 0.0, h);
  dense::Matrix hamiltonian = dense::Hamiltonian(L, effective, h);
  const double J[3] = {0.6, -0.8, 0.9};
  for (int axis = 0; axis < 3; ++axis) {
    // Each axis gains 0.25 * J times the single-site operator of qubit 2, which is the fixed-down
    // coupling described above.
    dense::AddScaled(hamiltonian, 0.25 * J[axis], dense::SiteOperator(L, 2, axis));
  }

  const std::vector<cplx> engine = EngineRun(L, op, start, 0.01, 100);
  std::vector<cplx> oracle = start;
  // The Hamiltonian is static, so a single exact propagation over 1.0 = 100 * 0.01 stands in for
  // the engine's 100 steps; the 1e-3 bound leaves room for the splitting error.
  dense::Propagate(hamiltonian, 1.0, oracle);
  EXPECT_LT(Distance(engine, oracle), 1e-3);

  ComputeExpectationValues();
  EXPECT_NEAR(CurrentEnergy(op).total, dense::Expectation(hamiltonian, engine).real(), 1e-13);
}

TEST(PhysicsEnergy, EqualsTheExpectationOfTheDenseHamiltonian) {
  for (int L = 2; L <= 5; ++L) {
    const Operation op = dense::RandomOperation(L, 40 + L, false);
    const std::vector<cplx> psi = dense::RandomState(L, 50 + L);
    SetupRunTables(L);
    LoadState(psi);
    LoadStaticFields(op);
    ComputeExpectationValues();
    const Energy e = CurrentEnergy(op);
    // The total must equal the sum of the three coupling parts minus the three field parts.
    EXPECT_DOUBLE_EQ(e.total, e.exx + e.eyy + e.ezz - e.fz - e.fx - e.fy);
    std::vector<double> h[3];
    dense::FieldsAt(L, op, 0.0, h);
    EXPECT_NEAR(e.total, dense::Expectation(dense::Hamiltonian(L, op, h), psi).real(), 1e-13)
        << "L " << L;
    // Each coupling axis on its own.
    Operation only_z = op;
    only_z.no_jx = true;
    only_z.no_jy = true;
    // Zero fields of length L leave only the zz couplings in the dense Hamiltonian, which is then
    // compared with the ezz part alone.
    std::vector<double> no_fields[3] = {std::vector<double>(L), std::vector<double>(L),
                                        std::vector<double>(L)};
    EXPECT_NEAR(CurrentEnergy(only_z).ezz,
                dense::Expectation(dense::Hamiltonian(L, only_z, no_fields), psi).real(), 1e-13);
  }
}

// A single zz coupling with Jz = 1 gives -0.25 for parallel spins, the same ezz as the energy test
// of a parallel pair.
TEST(PhysicsGroundState, TwoQubitsWithJzOnlyHaveEnergyMinusAQuarter) {
  Operation op;
  op.npairs = 1;
  op.pairs[0] = {1, 2, 0.0, 0.0, 1.0};
  SetupRunTables(2);
  LoadStaticFields(op);
  BuildPackedHamiltonian(op);
  const GroundStateResult result = SolveLowestEigenpair();
  EXPECT_EQ(result.info, 0);
  EXPECT_NEAR(result.e0, -0.25, 1e-14);
  LoadGroundStateVector();
  EXPECT_FALSE(NormDeviates(ComputeNorm()));
  ComputeExpectationValues();
  EXPECT_NEAR(CurrentEnergy(op).total, -0.25, 1e-14);
  // One vector of the degenerate parallel pair: qubits 1 and 2 agree in z.
  double x[kMaxSites], y[kMaxSites], z[kMaxSites];
  ComputeQubitValues(x, y, z);
  // Either parallel state can be returned, so only the agreement of the two z values is checked.
  EXPECT_NEAR(z[0], z[1], 1e-14);
}

TEST(PhysicsGroundState, SixQubitHeisenbergMatchesTheOracle) {
  const int L = 6;
  const Operation op = dense::RandomOperation(L, 70, false);
  SetupRunTables(L);
  LoadStaticFields(op);
  BuildPackedHamiltonian(op);
  const GroundStateResult result = SolveLowestEigenpair();
  ASSERT_EQ(result.info, 0);
  std::vector<double> h[3];
  dense::FieldsAt(L, op, 0.0, h);
  const dense::Matrix hamiltonian = dense::Hamiltonian(L, op, h);
  const dense::Eigen oracle = dense::Diagonalise(hamiltonian);
  ASSERT_FALSE(oracle.values.empty());
  EXPECT_NEAR(result.e0, oracle.values[0], 1e-12);
  ASSERT_GT(oracle.values[1] - oracle.values[0], 1e-6);  // non-degenerate: compare vectors

  LoadGroundStateVector();
  EXPECT_NEAR(ComputeNorm(), 1.0, 1e-13);
  ComputeExpectationValues();
  EXPECT_NEAR(CurrentEnergy(op).total, result.e0, 1e-12);
  cplx overlap = 0.0;
  const std::vector<cplx> psi = EngineState();
  // The magnitude of the overlap is compared with 1 because an eigenvector is fixed only up to a
  // phase.
  for (int k = 0; k < (1 << L); ++k) {
    overlap += std::conj(oracle.vectors(k, 0)) * psi[k];
  }
  EXPECT_NEAR(std::abs(overlap), 1.0, 1e-10);
}

TEST(PhysicsLargeRuns, NineAndSixteenQubitsRunFromAllSpinsDown) {
  for (int L : {9, 16}) {
    SetupRunTables(L);
    // Only preparation and qubit values are checked at these sizes: nst must be 2^L.
    EXPECT_EQ(Numerics().nst, 1 << L);
    PrepareAllDown();
    double x[kMaxSites], y[kMaxSites], z[kMaxSites];
    ComputeQubitValues(x, y, z);
    for (int j = 0; j < L; ++j) {
      EXPECT_EQ(z[j], 1.0) << L;
      EXPECT_EQ(x[j], 0.5) << L;
    }
  }
}

TEST(PhysicsLargeRuns, IdleQubitsStayDownAndTheActiveOnesMatchTheSmallRun) {
  // Couplings and fields on qubits 1 .. 3 only; the other qubits start down
  // and see no field, so they must stay down while qubits 1 .. 3 evolve as
  // in a 3-qubit run (itself checked against the oracle above).
  const Operation op = dense::RandomOperation(3, 80);
  const std::vector<cplx> small_start = dense::RandomState(3, 81);
  const std::vector<cplx> small = EngineRun(3, op, small_start, 0.05, 20);
  for (int L : {9, 16}) {
    // Only the first 8 entries are filled; these are the states in which every qubit above 3 has
    // its bit clear, that is, is down, and all other entries stay zero.
    std::vector<cplx> start(1 << L);
    std::copy(small_start.begin(), small_start.end(), start.begin());
    const std::vector<cplx> large = EngineRun(L, op, start, 0.05, 20);
    double rest = 0.0;
    for (int k = 8; k < (1 << L); ++k) {
      rest += std::norm(large[k]);
    }
    // The probability that leaks into states with a higher qubit up must stay at rounding level.
    EXPECT_LT(rest, 1e-24) << L;
    EXPECT_LT(Distance(std::vector<cplx>(large.begin(), large.begin() + 8), small), 1e-13) << L;
  }
}

}  // namespace
}  // namespace korvex
