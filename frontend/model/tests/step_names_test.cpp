// The one name rule of steps, link files, called paths and programs, which
// holds without the file system.
#include "step_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarsel {
namespace {

using F = NameFault;
constexpr std::optional<NameFault> kFine = std::nullopt;

// What a program's "@" line gives back whole: its readers (the front-end's
// and the engine's) end a name at its first "!" or "#" and a line at a
// control character, drop blanks at either end and read 128 characters.
TEST(StepNamesTest, EachUseRefusesWhatItsLineWouldNotGiveBackWhole) {
  const std::string longest(128, 'a');
  const std::string too_long(129, 'a');
  const struct {
    std::string name;
    std::optional<NameFault> step, program, link_target;
  } cases[] = {
      {"Rotate.mi", kFine, kFine, kFine},
      {"X 90 (fast).MI", kFine, kFine, kFine},
      {"progs/walk.tsp", F::kNotPlain, kFine, kFine},  // a path, no name of one folder
      {"", F::kNotPlain, F::kNotPlain, kFine},
      {"..", F::kNotPlain, F::kNotPlain, kFine},
      {"Rotate#1.mi", F::kCut, F::kCut, F::kCut},
      {"Wait!2.mi", F::kCut, F::kCut, F::kCut},
      {"odd!dir/x.tsp", F::kNotPlain, kFine, F::kCut},  // a main program's folder is no line
      {"two\nlines.tsp", F::kNotPlain, F::kNotPlain, F::kCut},
      {"tab\there.mi", F::kNotPlain, F::kNotPlain, F::kCut},
      {" X90.mi", F::kBlankAtEnd, F::kBlankAtEnd, F::kBlankAtEnd},
      {"p.tsp ", F::kBlankAtEnd, F::kBlankAtEnd, F::kBlankAtEnd},
      {"progs/sub.tsp ", F::kNotPlain, F::kBlankAtEnd, F::kBlankAtEnd},
      {"progs /sub.tsp", F::kNotPlain, kFine, F::kBlankAtEnd},
      {" progs\\sub.tsp", F::kNotPlain, F::kNotPlain, F::kBlankAtEnd},
      {"X 90.mi", kFine, kFine, kFine},  // inner blanks come back
      {longest, kFine, kFine, kFine},    // all the engine reads
      {too_long, F::kTooLong, F::kTooLong, F::kTooLong},
      // The engine reads the first line, which carries a program's name: any
      // "@" is a step, a keyword in capitals a setting.
      {"sub@x.tsp", kFine, F::kReadAsStep, kFine},
      {"at@home/run.tsp", F::kNotPlain, F::kReadAsStep, kFine},
      {"TIME STEP.tsp", kFine, F::kReadAsStep, kFine},
      {"progs/INITIAL STATE.tsp", F::kNotPlain, F::kReadAsStep, kFine},
      {"Time step.tsp", kFine, kFine, kFine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    EXPECT_EQ(NameFaultOf(c.name, NameUse::kStep), c.step);
    EXPECT_EQ(NameFaultOf(c.name, NameUse::kProgram), c.program);
    EXPECT_EQ(NameFaultOf(c.name, NameUse::kLinkTarget), c.link_target);
  }
}

}  // namespace
}  // namespace tarsel
