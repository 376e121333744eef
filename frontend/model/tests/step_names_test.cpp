// How the readers of the system take one line, and which stored lines of a
// program the engine would read otherwise than its window shows; the names
// each use refuses are derived from the real readers in
// name_round_trip_test.cpp.
#include "step_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tarsel {
namespace {

using Kind = LineReading::Kind;

TEST(StepNamesTest, EachReaderTakesALineAsItsOwnRulesSay) {
  const struct {
    std::string line;
    LineReading engine, window;
  } cases[] = {
      {"@Rotate.MI", {Kind::kStep, "Rotate.MI"}, {Kind::kStep, "Rotate.MI"}},
      {"@x.MI ! remark", {Kind::kStep, "x.MI"}, {Kind::kStep, "x.MI"}},
      {"@a#b!c", {Kind::kStep, "a"}, {Kind::kStep, "a"}},
      {"@!x.MI", {Kind::kStep, "!x.MI"}, {Kind::kStep, "!x.MI"}},
      {"@ x.MI", {Kind::kStep, " x.MI"}, {Kind::kStep, "x.MI"}},
      {" @x.MI", {Kind::kStep, "x.MI"}, {}},
      {"!BREAKPOINT", {}, {Kind::kBreakpoint, ""}},
      {"!breakpoint ", {}, {}},
      {"!Quantum program TIME STEPS/x.tsp", {Kind::kSetting, "TIME STEP"}, {}},
      {"!Quantum program me@b.tsp", {Kind::kStep, "b.tsp"}, {}},
      {"!Quantum program New", {}, {}},
      // The engine reads 255 characters of a line, 128 of a name.
      {std::string(255, ' ') + "TIME STEP", {}, {}},
      {"@" + std::string(130, 'a'),
       {Kind::kStep, std::string(128, 'a')},
       {Kind::kStep, std::string(130, 'a')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(EngineReading(c.line), c.engine);
    EXPECT_EQ(WindowReading(c.line), c.window);
  }
  EXPECT_EQ(SetLinkReading("  @ progs/walk.tsp \r\nmore"), "progs/walk.tsp");
  EXPECT_EQ(SetLinkReading("progs/walk.tsp"), std::nullopt);
  EXPECT_EQ(EngineProgramName("p.tsp "), "p.tsp");
  EXPECT_EQ(EngineProgramName(" lead.tsp"), " lead.tsp");
  EXPECT_EQ(EngineProgramName(std::string(33, 'a')), std::string(32, 'a'));
}

// A stored line is read alike when the engine passes over what the window
// shows as nothing or a breakpoint, and reads a step of the very name the
// window shows. The first line differing is reported, by its number.
TEST(StepNamesTest, TheFirstStoredLineReadOtherwiseThanShownIsFound) {
  const struct {
    std::string text;
    int misread;  // 0: none
  } cases[] = {
      {"!Quantum program New\r\n@Initialize.MI\r\n!BREAKPOINT\r\n@Swap.MP\r\n", 0},
      {"@Initialize.MI\r\n@X90_1.MI\r\n@X90_2.MI", 0},  // no first line: a step itself
      {"", 0},
      {"@x.MI\n\n@y.MI ! remark\n", 0},
      {"!Quantum program me@b.tsp\r\n@x.MI\r\n", 1},
      {"!Quantum program a\r\n@x.MI\r\n! TIME STEP 0.1\r\n", 3},
      {"@x.MI\r\n @y.MI\r\n", 2},
      {"@ x.MI\r\n", 1},
      {"!Quantum program a\r@x.MI\r\n", 1},  // the window sees a second line
      {"!Quantum program a\rb\r\n", 0},
      {"@x.MI ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const std::optional<NameFault> fault = FirstMisreadLine(c.text);
    EXPECT_EQ(fault ? fault->number : 0, c.misread);
  }
}

}  // namespace
}  // namespace tarsel
