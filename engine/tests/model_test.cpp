// Model set-up: run tables, fields, initial states, norm threshold, phase
// tables and qubit values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernels/kernels.h"
#include "model/energy.h"
#include "model/numerics.h"
#include "model/phase_tables.h"
#include "model/ranfx.h"
#include "model/step.h"

namespace korvex {
namespace {

// SetupRunTables(L) sizes the run from L alone: nst = 2^3 = 8 basis states, nh = 8 / 2 = 4, and
// bit_values[2] = 1 << 2 = 4; with nh entries per column, entries 4 and 6 are the first and third
// of the column listed in the note.
TEST(ModelRunTables, SizesAndBitTablesFollowL) {
  SetupRunTables(3);
  const NumericsState& st = Numerics();
  EXPECT_EQ(st.L, 3);
  EXPECT_EQ(st.nst, 8);
  EXPECT_EQ(st.nh, 4);
  EXPECT_EQ(st.bit_values[2], 4);
  EXPECT_EQ(st.bit_index_table[4], 0);  // column 2: 0, 1, 4, 5
  EXPECT_EQ(st.bit_index_table[6], 4);
}

// On a basis state a qubit value of 0.5 means a zero expectation, so x and y read 0.5 while z is 1
// for all down and 0 for all up.
TEST(ModelInitialStates, AllDownAndAllUpGiveTheirQubitValues) {
  struct Case {
    void (*prepare)();
    double z;
  };
  for (const Case& c : {Case{PrepareAllDown, 1.0}, Case{PrepareAllUp, 0.0}}) {
    SetupRunTables(3);
    // The nonzero entry left in psi_i checks that each prepare routine zeroes the whole vector
    // before writing its single amplitude.
    Numerics().psi_i[5] = 7.0;  // leftovers are cleared
    c.prepare();
    // A single amplitude of exactly 1 gives a norm of exactly 1, so an exact comparison is used
    // here.
    EXPECT_EQ(ComputeNorm(), 1.0);
    double x[kMaxSites], y[kMaxSites], z[kMaxSites];
    ComputeQubitValues(x, y, z);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(z[j], c.z);
      EXPECT_EQ(x[j], 0.5);
      EXPECT_EQ(y[j], 0.5);
    }
  }
}

// The generator is restored to its load-time state before seeding, so the reference amplitudes
// below are reproducible whatever earlier tests drew.
TEST(ModelInitialStates, RandomTwoQubitsWithSeedOneInAFreshLibrary) {
  ranfx_restore_load_state_for_testing();
  ranfx_seed(1.0);
  SetupRunTables(2);
  // The returned xnorm is the norm of the raw draws, before the state is divided by its square
  // root.
  const double xnorm = PrepareRandomState();
  EXPECT_NEAR(xnorm, 1.985293, 5e-7);
  const double re[4] = {-0.044444, -0.160779, -0.366026, -0.476916};
  const double im[4] = {-0.670895, -0.493232, -0.542764, -0.779791};
  const NumericsState& st = Numerics();
  for (int k = 0; k < 4; ++k) {
    // Multiplying by sqrt(xnorm) undoes the normalisation, so the stored state is compared with
    // the raw draws.
    EXPECT_NEAR(st.psi_r[k] * std::sqrt(xnorm), re[k], 5e-7) << k;
    EXPECT_NEAR(st.psi_i[k] * std::sqrt(xnorm), im[k], 5e-7) << k;
  }
  // After normalisation the norm must lie within the tolerance that NormDeviates applies.
  EXPECT_FALSE(NormDeviates(ComputeNorm()));
  double x[kMaxSites], y[kMaxSites], z[kMaxSites];
  ComputeQubitValues(x, y, z);
  EXPECT_NEAR(x[0], 0.028604, 5e-7);
  EXPECT_NEAR(x[1], 0.076032, 5e-7);
  EXPECT_NEAR(y[0], 0.470093, 5e-7);
  EXPECT_NEAR(y[1], 0.333124, 5e-7);
  EXPECT_NEAR(z[0], 0.443583, 5e-7);
  EXPECT_NEAR(z[1], 0.363273, 5e-7);
}

TEST(ModelInitialStates, RandomStateOfASecondRunDiffers) {
  // Only the first word is reseeded, so the same seed gives another state.
  ranfx_restore_load_state_for_testing();
  ranfx_seed(1.0);
  SetupRunTables(2);
  PrepareRandomState();
  const double first = Numerics().psi_r[0];
  // Reseeding with the same value does not restart the sequence, so this test relies on the first
  // PrepareRandomState having already advanced the generator.
  ranfx_seed(1.0);
  PrepareRandomState();
  EXPECT_NE(Numerics().psi_r[0], first);
}

TEST(ModelNormCheck, FailsOnlyWhenTheSinglePrecisionThresholdIsExceeded) {
  // The tolerance is 1e-5 rounded to single precision and widened to double, which is slightly
  // below the double 1e-5.
  EXPECT_EQ(kNormTolerance, 9.999999747378752e-06);
  struct Case {
    double norm;
    bool deviates;
  };
  // A deviation equal to the tolerance passes and one 2^-40 beyond it fails, in both directions;
  // zero, infinity and NaN all count as deviating.
  const Case cases[] = {
      {1.0, false},
      {1.0 + kNormTolerance, false},  // exactly the threshold passes
      {1.0 - kNormTolerance, false},
      {1.0 + kNormTolerance + 0x1p-40, true},
      {1.0 - kNormTolerance - 0x1p-40, true},
      {1.0 + 1e-5, true},  // the double 1e-5 lies above the float one
      {0.0, true},
      {std::numeric_limits<double>::infinity(), true},
      {std::numeric_limits<double>::quiet_NaN(), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormDeviates(c.norm), c.deviates) << c.norm;
  }
}

// Fields are stored per qubit, 1-based, in op.field and per qubit, 0-based, in st.hx, st.hy and
// st.hz, so field[2] lands in index 1.
TEST(ModelFields, StaticPartsAtSetUpAndFullFieldsAtTheMidpoint) {
  Operation op;
  op.field[2][kHx0] = 0.5;
  op.field[2][kHx1] = 2.0;
  op.field[2][kOx1] = 3.0;
  op.field[2][kPhiX] = 0.25;
  op.field[1][kHy0] = -1.5;
  op.field[1][kHz1] = 1.0;
  op.field[1][kOz1] = 1.0;
  op.field[3][kHz0] = 9.0;  // above L: never used
  SetupRunTables(2);
  NumericsState& st = Numerics();
  st.hz[2] = -4.0;
  // Only the static parts for qubits 1..L are copied: hz[0] stays 0 because qubit 1 has only a
  // time-dependent z part, and hz[2], beyond L = 2, keeps the -4 written above.
  LoadStaticFields(op);
  EXPECT_EQ(st.hx[1], 0.5);
  EXPECT_EQ(st.hy[0], -1.5);
  EXPECT_EQ(st.hz[0], 0.0);
  EXPECT_EQ(st.hz[2], -4.0);

  // At t = 0.55 the x field of qubit 2 becomes Hx0 + Hx1 sin(Ox1 t + PhiX) = 0.5 + 2 sin(1.9), and
  // the z field of qubit 1 becomes sin(0.55); hy[0] has no time-dependent part, so it stays -1.5.
  EvaluateFields(op, 0.55);
  EXPECT_DOUBLE_EQ(st.hx[1], 0.5 + 2.0 * std::sin(3.0 * 0.55 + 0.25));
  EXPECT_DOUBLE_EQ(st.hz[0], std::sin(0.55));
  EXPECT_EQ(st.hy[0], -1.5);
  EXPECT_EQ(st.hz[2], -4.0);
}

// With tau = 0 every phase angle is zero, whatever the couplings, for all 8 basis states.
TEST(ModelPhaseTables, ZeroTauGivesCosineOneAndSineZero) {
  Operation op;
  op.npairs = 2;
  op.pairs[0] = {1, 2, 0.3, 0.4, 0.5};
  op.pairs[1] = {2, 3, -1.0, 2.0, 3.0};
  op.tau = 0.0;
  SetupRunTables(3);
  BuildPhaseTables(op);
  const NumericsState& st = Numerics();
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(st.cos_x[k], 1.0);
    EXPECT_EQ(st.sin_x[k], 0.0);
    EXPECT_EQ(st.cos_y[k], 1.0);
    EXPECT_EQ(st.sin_y[k], 0.0);
    EXPECT_EQ(st.cos_z[k], 1.0);
    EXPECT_EQ(st.sin_z[k], 0.0);
  }
}

// The x angle uses tau / 4 and the y and z angles use tau / 8; the second pair has only an x
// coupling, so only theta_x includes it.
TEST(ModelPhaseTables, AnglesFromPairSignsWithAQubitAboveLClear) {
  Operation op;
  op.npairs = 2;
  op.pairs[0] = {1, 3, 1.0, 2.0, 4.0};
  op.pairs[1] = {2, 5, 8.0, 0.0, 0.0};  // qubit 5 above L = 3
  op.tau = 0.4;
  SetupRunTables(3);
  BuildPhaseTables(op);
  const NumericsState& st = Numerics();
  for (int k = 0; k < 8; ++k) {
    // +1 when the two bits differ, -1 when equal; qubit 5's bit is clear.
    const double s13 = ((k & 1) != ((k >> 2) & 1)) ? 1.0 : -1.0;
    const double s25 = ((k >> 1) & 1) ? 1.0 : -1.0;
    // For k = 1, bits 1 and 3 differ (s13 = +1) and bit 2 is clear (s25 = -1), so theta_x = 0.1 *
    // (1 - 8) = -0.7 and theta_y = 0.05 * 2 = 0.1.
    const double theta_x = 0.25 * 0.4 * (s13 * 1.0 + s25 * 8.0);
    const double theta_y = 0.125 * 0.4 * (s13 * 2.0);
    const double theta_z = 0.125 * 0.4 * (s13 * 4.0);
    EXPECT_DOUBLE_EQ(st.cos_x[k], std::cos(theta_x)) << k;
    EXPECT_DOUBLE_EQ(st.sin_x[k], std::sin(theta_x)) << k;
    EXPECT_DOUBLE_EQ(st.sin_y[k], std::sin(theta_y)) << k;
    EXPECT_DOUBLE_EQ(st.sin_z[k], std::sin(theta_z)) << k;
    EXPECT_DOUBLE_EQ(st.cos_z[k], std::cos(theta_z)) << k;
  }
}

TEST(ModelEnergy, PartsOfAParallelPairInAField) {
  // All spins up, Jz = 1 and a z field 2 on qubit 1: Ezz = -0.25, Fz = 1.
  Operation op;
  op.npairs = 1;
  // Jx = 0.7 is set and no_jx is false, so the xx term is evaluated; it is still zero because this
  // basis state has no x correlation.
  op.pairs[0] = {1, 2, 0.7, 0.0, 1.0};
  op.no_jx = false;
  op.field[1][kHz0] = 2.0;
  SetupRunTables(2);
  PrepareAllUp();
  LoadStaticFields(op);
  ComputeExpectationValues();
  const Energy e = CurrentEnergy(op);
  EXPECT_EQ(e.ezz, -0.25);
  EXPECT_EQ(e.fz, 1.0);
  EXPECT_EQ(e.exx, 0.0);  // <sx sx> = 0 on a z basis state
  EXPECT_EQ(e.eyy, 0.0);
  EXPECT_EQ(e.fx, 0.0);
  // The total is ezz - fz = -0.25 - 1.0; the fields are subtracted, as the physics test's identity
  // for total also shows.
  EXPECT_EQ(e.total, -1.25);
}

}  // namespace
}  // namespace korvex
