// A file written by WriteMIFile, read by the engine's own reader, gives the
// engine the couplings, fields, step counts and time step of the record.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "io/input.h"
#include "mi_file.h"
#include "seed_generator.h"

namespace tarsel {
namespace {

// The fixture resets the core, restarts the seed sequence, makes a fresh temporary directory the
// set directory, and removes that directory after the test.
class EngineReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCore();
    RestartRandom();
    // mkdtemp replaces the X's in place, so the template must be a writable array. A null return
    // stops the setup.
    char dir[] = "/tmp/tarsel-engine-read.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    // The trailing slash lets file names be appended straight to MISetDir.
    Core().MISetDir = dir_ + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Reads the file `name` of the set as the engine does.
  int32_t EngineRead(const std::string& name, korvex::Operation* op) {
    // A new, reset reader for every read keeps nothing from an earlier file. A file that cannot be
    // opened gives -999, which fails the tests' checks for 0.
    reader_ = std::make_unique<korvex::InputReader>();
    reader_->Reset();
    if (reader_->Open(dir_ + "/" + name) != korvex::InputReader::OpenResult::kOpened)
      return -999;
    // The context points at fixture members, so switches the reader sets, such as run_.check_norm,
    // can still be checked after the call.
    context_.L = &L_;
    context_.run = &run_;
    context_.log = &log_;
    context_.end_of_file_clock = &clock_;
    return reader_->ReadOperation(*op, context_);
  }

  std::string dir_;
  std::unique_ptr<korvex::InputReader> reader_;
  korvex::ReadContext context_;
  korvex::RunSwitches run_;
  korvex::EngineLog log_;
  int L_ = 0;
  double clock_ = 0;
};

TEST_F(EngineReaderTest, TheEngineReadsWhatTheFrontEndWrites) {
  const int n = 5;
  Core().QubitCount = n;
  MIRecord& r = Core().MITable(1);
  r.Used = kTrue;
  r.Name = "Initialize.mi";
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      // These values are exact binary fractions that differ for each pair, so exact comparison
      // shows a misplaced value. For i=2, j=5 they are 1, -1.25 and 2.625. A field is (i*16+c)/64,
      // for example 19/64 for qubit 1, parameter 3.
      r.J(i, j, 0) = 0.5 * i;
      r.J(i, j, 1) = -0.25 * j;
      r.J(i, j, 2) = i + 0.125 * j;
    }
    for (int c = 0; c < kFieldParameters; ++c)
      r.Field(i, c) = (i * 16 + c) / 64.0;
  }
  // Magnitudes the writer puts in exponent form ("-2.5E-07", "1.5E+20").
  const double exponent_form[] = {-2.5e-7, 1.5e20, 1e-5, -3e15, 6.02e23};
  // phi_z of every qubit, and Jy of each pair (i, 5) with i below 5, get values in exponent form.
  // The exponent text is then read on both coupling and spin lines.
  for (int i = 1; i <= n; ++i) {
    r.Field(i, kPhiZ) = exponent_form[i - 1];
    if (i < n)
      r.J(i, n, 1) = -exponent_form[i - 1];
  }
  r.FieldSteps = 7;
  r.IntermediateSteps = 11;
  r.TimeStep = 0.01;
  r.TimeStepMode = 1;
  r.InitialState = kRandomState;
  r.CheckNorm = 1;
  ASSERT_EQ(WriteMIFile(1), 0);

  auto op = std::make_unique<korvex::Operation>();
  ASSERT_EQ(EngineRead("Initialize.mi", op.get()), 0);
  // pair counts the pairs in the order i < j, row by row, which must be the engine's order. Five
  // qubits give 10 pairs.
  int pair = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j, ++pair) {
      ASSERT_LT(pair, op->npairs);
      const korvex::CouplingPair& p = op->pairs[pair];
      EXPECT_EQ(p.i, i);
      EXPECT_EQ(p.j, j);
      EXPECT_EQ(p.jx, r.J(i, j, 0));
      EXPECT_EQ(p.jy, r.J(i, j, 1));
      EXPECT_EQ(p.jz, r.J(i, j, 2));
    }
    for (int c = 0; c < kFieldParameters; ++c) {
      EXPECT_EQ(op->field[i][c], r.Field(i, c)) << "qubit " << i << " parameter " << c;
    }
  }
  EXPECT_EQ(op->npairs, n * (n - 1) / 2);
  EXPECT_EQ(op->mfield, 7);
  EXPECT_EQ(op->m, 11);
  // In mode 1 tau is the time step times 2π: 0.01 × 2π, as the written digits.
  EXPECT_EQ(op->tau, 0.0628318530717958);
  EXPECT_EQ(op->initial_state, korvex::InitialState::kRandom);
  // After a restart the first seed drawn must equal the seed the engine read from the file.
  RestartRandom();
  EXPECT_EQ(op->iseed, NextSeed());
  EXPECT_TRUE(run_.check_norm);
}

// Mode 0 passes the time step unscaled, each fixed state maps to its engine state, and CheckNorm
// left unset gives no norm check. The upper-case name still gets the INITIAL STATE block.
TEST_F(EngineReaderTest, PlainTimeStepAndFixedInitialStates) {
  Core().QubitCount = 2;
  MIRecord& r = Core().MITable(1);
  r.Used = kTrue;
  r.Name = "INITIALIZE.MI";
  r.TimeStep = 0.5;
  r.TimeStepMode = 0;
  r.FieldSteps = 1;
  r.IntermediateSteps = 1;
  const struct {
    int16_t state;
    korvex::InitialState engine;
  } cases[] = {{kGroundState, korvex::InitialState::kGroundState},
               {kSpinUp, korvex::InitialState::kAllUp},
               {kSpinDown, korvex::InitialState::kAllDown}};
  for (const auto& c : cases) {
    r.InitialState = c.state;
    ASSERT_EQ(WriteMIFile(1), 0);
    auto op = std::make_unique<korvex::Operation>();
    ASSERT_EQ(EngineRead("INITIALIZE.MI", op.get()), 0);
    EXPECT_EQ(op->tau, 0.5);
    EXPECT_EQ(op->initial_state, c.engine) << c.state;
    EXPECT_FALSE(run_.check_norm);
  }
}

}  // namespace
}  // namespace tarsel
