// The shipped default set is what WriteMIFile makes of its records, and every
// micro instruction in it does what its name says when the engine runs it.
//
// Run with TARSEL_WRITE_SHIPPED_SET=1 to write the set's files from the
// records below into the source tree.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "entry_point.h"
#include "file_text.h"
#include "mi_file.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;

// With H = -h.S (S = sigma/2) a field h alone turns a spin by the angle h.t;
// TimeStepMode 1 gives the time in units of 2.pi: 10 steps of 0.025 are a
// quarter turn (pi/2) for h = 1. A coupling Jz alone, -Jz.Sz.Sz, turns
// qubit 1 about z by Jz.t/2 one way or the other by qubit 2's Sz.
constexpr int kSteps = 10;
constexpr double kQuarterTurnStep = 0.025;

MIRecord Rotation(char axis, int degrees, int qubit) {
  MIRecord r;
  r.Used = kTrue;
  r.Name = std::string(1, axis) + std::to_string(degrees) + "_" + std::to_string(qubit) + ".mi";
  r.About = "Turns qubit " + std::to_string(qubit) + " about " + std::string(1, axis + 32) +
            " by " + std::to_string(degrees) + " degrees";
  r.Field(qubit, axis == 'X' ? kHx0 : kHy0) = 1;
  r.FieldSteps = 1;
  r.IntermediateSteps = kSteps;
  r.TimeStepMode = 1;
  r.TimeStep = kQuarterTurnStep * degrees / 90;
  return r;
}

MIRecord Coupling() {
  MIRecord r;
  r.Used = kTrue;
  r.Name = "ZZ90_12.mi";
  r.About =
      "Couples qubits 1 and 2 by Jz: each turns about z by 90 degrees, one way or the other "
      "by the other's z value";
  r.J(1, 2, 2) = 1;
  r.FieldSteps = 1;
  r.IntermediateSteps = kSteps;
  r.TimeStepMode = 1;
  r.TimeStep = 2 * kQuarterTurnStep;
  return r;
}

MIRecord Initialize() {
  MIRecord r;
  r.Used = kTrue;
  r.Name = "Initialize.mi";
  r.About = "All qubits |0>";
  r.InitialState = kSpinUp;
  return r;
}

std::vector<MIRecord> ShippedRecords() {
  std::vector<MIRecord> records{Initialize()};
  for (char axis : {'X', 'Y'})
    for (int degrees : {90, 180})
      for (int qubit : {1, 2})
        records.push_back(Rotation(axis, degrees, qubit));
  records.push_back(Coupling());
  return records;
}

using testing::ReadAll;

const std::string kSetDir = std::string(TARSEL_DATA_DIR) + "/MI/default/";

TEST(ShippedSet, FilesAreWhatTheWriterMakes) {
  const char* write = getenv("TARSEL_WRITE_SHIPPED_SET");
  for (MIRecord& r : ShippedRecords()) {
    const std::string text = MIFileText(r, 2);
    if (write != nullptr && *write == '1')
      std::ofstream(kSetDir + r.Name, std::ios::binary) << text;
    EXPECT_EQ(ReadAll(kSetDir + r.Name), text) << r.Name;
  }
  EXPECT_EQ(ReadAll(kSetDir + "qubits.dat"), " 2 \r\n");
  std::vector<std::string> files;
  for (const auto& entry : stdfs::directory_iterator(kSetDir))
    files.push_back(entry.path().filename().string());
  EXPECT_EQ(files.size(), ShippedRecords().size() + 1) << "only the records and qubits.dat";
}

// The engine, bound by name as the front-end binds it.
using KorvexFn = int32_t(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, double*, double*,
                         double*, int32_t*, const char*, int32_t);

struct Qubits {
  double x[32] = {}, y[32] = {}, z[32] = {};
};

class ShippedEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarsel-shipped-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    stdfs::copy(kSetDir, dir_);
    previous_ = stdfs::current_path();
    stdfs::current_path(dir_);
  }
  void TearDown() override {
    stdfs::current_path(previous_);
    stdfs::remove_all(dir_);
  }

  // Runs INITIALIZE and then `steps` to the end; the qubit values at the end.
  Qubits Run(const std::vector<std::string>& steps) {
    std::string program = "@Initialize.mi\r\n";
    for (const std::string& step : steps)
      program += "@" + step + ".mi\r\n";
    std::ofstream("run.tsp", std::ios::binary) << program;
    static EntryPoint<KorvexFn> korvex("korvex", "korvexdll");
    int32_t status = 0, more_steps = 0, step_mode = 0, no_output = 1, operation = -1;
    int32_t pause[4] = {0, 0, 0, 0};
    char name[32];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "run.tsp", 7);
    Qubits q;
    for (int calls = 0; calls < 100; ++calls) {
      EXPECT_TRUE(korvex(&status, &more_steps, &step_mode, &no_output, &operation, q.x, q.y, q.z,
                         pause, name, 32)
                      .has_value());
      if (status != 0 || (more_steps == 0 && pause[0] == 0))
        break;
    }
    EXPECT_EQ(status, 0);
    operation = -2;
    korvex(&status, &more_steps, &step_mode, &no_output, &operation, q.x, q.y, q.z, pause, name,
           32);
    return q;
  }

  std::string dir_;
  stdfs::path previous_;
};

constexpr double kTolerance = 1e-9;

// Qubit values (x, y, z) of one qubit.
void ExpectQubit(const Qubits& q, int qubit, double x, double y, double z,
                 const std::string& what) {
  EXPECT_NEAR(q.x[qubit - 1], x, kTolerance) << what << " qubit " << qubit << " x";
  EXPECT_NEAR(q.y[qubit - 1], y, kTolerance) << what << " qubit " << qubit << " y";
  EXPECT_NEAR(q.z[qubit - 1], z, kTolerance) << what << " qubit " << qubit << " z";
}

TEST_F(ShippedEngineTest, InitializeLeavesEveryQubitAtZero) {
  const Qubits q = Run({});
  ExpectQubit(q, 1, .5, .5, 0, "Initialize");
  ExpectQubit(q, 2, .5, .5, 0, "Initialize");
}

TEST_F(ShippedEngineTest, EachRotationTurnsItsQubitOnly) {
  struct Case {
    std::string step;
    double x, y, z;  // of the turned qubit, from |0>
  } cases[] = {{"X90", .5, 0, .5}, {"X180", .5, .5, 1}, {"Y90", 1, .5, .5}, {"Y180", .5, .5, 1}};
  for (const Case& c : cases) {
    for (int qubit : {1, 2}) {
      const std::string step = c.step + "_" + std::to_string(qubit);
      const Qubits q = Run({step});
      ExpectQubit(q, qubit, c.x, c.y, c.z, step);
      ExpectQubit(q, 3 - qubit, .5, .5, 0, step);
    }
  }
  // Two quarter turns are a half turn.
  ExpectQubit(Run({"X90_1", "X90_1"}), 1, .5, .5, 1, "X90_1 twice");
}

TEST_F(ShippedEngineTest, TheCouplingTurnsQubitOneByQubitTwosValue) {
  // Qubit 1 along y after X90_1; the coupling turns it to x = 0 with qubit 2
  // at |0> and to x = 1 with qubit 2 at |1>.
  const Qubits up = Run({"X90_1", "ZZ90_12"});
  ExpectQubit(up, 1, 0, .5, .5, "qubit 2 at |0>");
  ExpectQubit(up, 2, .5, .5, 0, "qubit 2 at |0>");
  const Qubits down = Run({"X180_2", "X90_1", "ZZ90_12"});
  ExpectQubit(down, 1, 1, .5, .5, "qubit 2 at |1>");
  ExpectQubit(down, 2, .5, .5, 1, "qubit 2 at |1>");
}

}  // namespace
}  // namespace tarsel
