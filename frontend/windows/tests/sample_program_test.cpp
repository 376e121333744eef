// The sample program shipped in data/Programs: it is in the program-file
// format byte for byte, opens into a window, and runs with the shipped set
// through the real engine to its breakpoint and on to the end, showing the
// qubit values worked out here independently of the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application_fixture.h"
#include "program_files.h"
#include "spin_pair.h"
#include "value_color.h"

namespace tarsel::testing {
namespace {

constexpr char kSample[] = "Programs/sample.tsp";
constexpr double kTolerance = 1e-9;

class SampleProgramTest : public ApplicationTest {
 protected:
  // What the panel and the slot show equal the values of `pair`.
  void ExpectShows(DefaultPG& window, const SpinPair& pair, const std::string& when) {
    ASSERT_EQ(Core().ProgramQubits(1), 2) << when;
    for (int q = 1; q <= 2; ++q) {
      const QubitValues3 v = pair.Values(q);
      EXPECT_NEAR(Core().QubitX(1, q), v.x, kTolerance) << when << " qubit " << q;
      EXPECT_NEAR(Core().QubitY(1, q), v.y, kTolerance) << when << " qubit " << q;
      EXPECT_NEAR(Core().QubitZ(1, q), v.z, kTolerance) << when << " qubit " << q;
      const QubitPicture* picture = window.Panel().Qubit(q);
      ASSERT_TRUE(picture->isVisible()) << when << " qubit " << q;
      EXPECT_EQ(picture->BandColor(0), ValueColor(v.x)) << when << " qubit " << q;
      EXPECT_EQ(picture->BandColor(1), ValueColor(v.y)) << when << " qubit " << q;
      EXPECT_EQ(picture->BandColor(2), ValueColor(v.z)) << when << " qubit " << q;
    }
  }
};

TEST_F(SampleProgramTest, IsWrittenAsSaveProgramWritesIt) {
  Start(false);
  OpenQuantumProgram(kSample);
  DefaultPG* window = Window(1);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Core().ProgramFiles(1), kSample);
  EXPECT_EQ(window->windowTitle(), "sample");
  const std::vector<std::string> items = {"Start",      "Initialize", "X180_2", "X90_1",
                                          "Breakpoint", "ZZ90_12",    "Y90_1"};
  ASSERT_EQ(window->ItemCount(), static_cast<int>(items.size()));
  for (int i = 1; i <= window->ItemCount(); ++i)
    EXPECT_EQ(window->ItemText(i), items[static_cast<size_t>(i - 1)]) << i;
  EXPECT_EQ(ProgramFileText(1, kSample), ReadDataFile(kSample));
}

// Qubit 2 flipped to |1>, qubit 1 turned to the y axis; the coupling and the
// turn about y then flip qubit 1 because qubit 2 is |1>: a controlled NOT.
TEST_F(SampleProgramTest, RunsToTheBreakpointAndOnToTheEndWithTheExpectedValues) {
  Start(false);
  OpenQuantumProgram(kSample);
  DefaultPG& window = *Window(1);
  SpinPair pair;
  for (const char* step : {"Initialize", "X180_2", "X90_1"})
    pair.Apply(step);

  window.Toolbar1().Action(kRunButton)->trigger();
  EXPECT_EQ(window.PG().ColumnHeaderText(), "Program halted");
  EXPECT_EQ(Marked(window), 5) << "on the breakpoint";
  ExpectShows(window, pair, "at the breakpoint");
  EXPECT_NEAR(pair.Values(1).y, 0, kTolerance) << "qubit 1 points along y";
  EXPECT_NEAR(pair.Values(2).z, 1, kTolerance) << "qubit 2 is |1>";

  window.Toolbar1().Action(kStepButton)->trigger();  // on from the breakpoint
  pair.Apply("ZZ90_12");
  EXPECT_EQ(Marked(window), 6);
  ExpectShows(window, pair, "after the coupling");

  window.Toolbar1().Action(kStepButton)->trigger();
  pair.Apply("Y90_1");
  window.Toolbar1().Action(kStepButton)->trigger();  // the end of the program
  EXPECT_EQ(window.PG().ColumnHeaderText(), "Program has finished");
  EXPECT_EQ(Core().RunningProgram, -1);
  ExpectShows(window, pair, "at the end");
  EXPECT_NEAR(pair.Values(1).z, 1, kTolerance) << "qubit 1 flipped";
  EXPECT_NEAR(pair.Values(2).z, 1, kTolerance);
}

TEST_F(SampleProgramTest, RunsStraightThroughWhenStartedTwice) {
  Start(false);
  OpenQuantumProgram(kSample);
  DefaultPG& window = *Window(1);
  window.Toolbar1().Action(kRunButton)->trigger();
  ASSERT_EQ(Marked(window), 5);
  // At a halt the window's Start is off; Tools > Start continues.
  main_->MenuRun_Click();
  SpinPair pair;
  for (const char* step : {"Initialize", "X180_2", "X90_1", "ZZ90_12", "Y90_1"})
    pair.Apply(step);
  EXPECT_EQ(window.PG().ColumnHeaderText(), "Program has finished");
  ExpectShows(window, pair, "at the end");
}

}  // namespace
}  // namespace tarsel::testing
