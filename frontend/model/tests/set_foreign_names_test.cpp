// Files whose names were made on another system, found in a set or in a
// program directory: a name such as "..\victim\Z.mi" is one file here, but the
// file layer reads "\" as a separator, so as an entry it would read, write
// and delete a file of another set. Such names never become entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mi_file.h"
#include "mi_sets.h"
#include "program_directory.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

using testing::SetTest;
using Strings = std::vector<std::string>;

constexpr char kVictim[] = "!Micro instruction \r\n!ABOUT\r\n!the other set's own\r\n!END\r\n";
const Strings kForeignNames = {"..\\victim\\Z.mi", "..\\victim\\L.MP", "tab\there.mi"};

class ForeignNamesTest : public SetTest {
 protected:
  void SetUp() override {
    SetTest::SetUp();
    Write("MI/victim/Z.mi", kVictim);
    Write("MI/victim/L.MP", "@progs\\victim.tsp\r\n");
    Write("progs/victim.tsp", "!Quantum program\r\n");
    Write("MI/s/Walk.mi", "!Micro instruction \r\n!ABOUT\r\n!a walk\r\n!END\r\n");
    for (const std::string& name : kForeignNames)
      Write("MI/s/" + name, "@progs\\victim.tsp\r\n");
  }
  void ExpectVictimUntouched() {
    EXPECT_EQ(Read("MI/victim/Z.mi"), kVictim);
    EXPECT_EQ(Read("MI/victim/L.MP"), "@progs\\victim.tsp\r\n");
  }
};

TEST_F(ForeignNamesTest, OpeningWritingAndCopyingASetLeaveOtherSetsAlone) {
  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
  EXPECT_EQ(WriteAllMIFiles(), 0);
  AnswerName("t");
  driver_->ExpectMessage("Create (sub)directory?", MsgIcon::Information, MsgButtons::YesNo,
                         MsgResult::Yes);
  CopyMISet();
  EXPECT_EQ(Core().MISetDir, root_ + "MI/t/");
  EXPECT_FALSE(Exists("MI/t/Z.mi"));
  ExpectVictimUntouched();
  // The user's odd files stay where they are.
  for (const std::string& name : kForeignNames)
    EXPECT_TRUE(Exists("MI/s/" + name)) << name;
}

TEST_F(ForeignNamesTest, PreparingAProgramDirectoryDeletesNothingOutsideIt) {
  for (const std::string& name : kForeignNames)
    Write("MI/progs/" + name, "stale");
  EXPECT_EQ(DeleteSetFiles(root_ + "MI/progs/"), "");
  ExpectVictimUntouched();
}

}  // namespace
}  // namespace tarsel
