// The name rules of the set's entries that hold without the file system.
#include "entry_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tarsel {
namespace {

// What a program's "@" line gives back whole: the reader (the front-end's
// and the engine's) ends a name at its first "!", else at its first "#".
TEST(EntryNamesTest, AStepNameIsAPlainNameThatAProgramLineGivesBackWhole) {
  const struct {
    std::string name;
    bool step_name;
    bool step_path;
  } cases[] = {
      {"Rotate.mi", true, true},
      {"X 90 (fast).MI", true, true},
      {"Rotate#1.mi", false, false},
      {"Wait!2.mi", false, false},
      {"two\nlines.tsp", false, false},
      {"tab\there.mi", false, false},
      {"progs/walk.tsp", false, true},  // a path, but no name of one folder
      {"..", false, true},
      {"", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsStepName(c.name), c.step_name);
    EXPECT_EQ(IsStepPath(c.name), c.step_path);
  }
  EXPECT_TRUE(FitsStepLine(std::string(128, 'a')));  // all the engine reads
  EXPECT_FALSE(FitsStepLine(std::string(129, 'a')));
}

}  // namespace
}  // namespace tarsel
