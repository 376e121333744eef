#include "program_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_text.h"
#include "runner_fixture.h"

namespace tarsel {
namespace {

using testing::RunnerFixture;
namespace stdfs = std::filesystem;

class ProgramDirectoryTest : public RunnerFixture {
 protected:
  std::string Text(const std::string& name) { return testing::ReadAll(root_ + "/" + name); }
  std::string Dir() { return root_ + "/progs/"; }
};

TEST_F(ProgramDirectoryTest, DeletesMicroInstructionAndLinkFilesInAnyCaseAndNothingElse) {
  for (const char* name :
       {"a.MI", "b.mi", "c.Mi", "d.MP", "e.mp", "keep.tsp", "korvexdll.log", "x.mix"})
    WriteText(std::string("progs/") + name, "x");
  DeleteSetFiles(Dir());
  std::vector<std::string> left;
  for (const auto& entry : stdfs::directory_iterator(Dir()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"keep.tsp", "korvexdll.log", "x.mix"}));
}

TEST_F(ProgramDirectoryTest, CopiesMicroInstructionsAndWritesRunLinksWithAbsolutePaths) {
  AddMI("Initialize.mi");
  AddMI("Upper.MI");
  AddLink("Swap.MP", "Run:   progs/swap.tsp  ");
  AddLink("Odd.xyz", "Run: sub/odd.tsp");
  Core().MITable(2).Used = kFalse;  // a free slot is passed over
  WriteSet();
  EXPECT_EQ(CopySetFiles(Dir()), "");
  EXPECT_EQ(Text("progs/Initialize.mi"), Text("MI/test/Initialize.mi"));
  EXPECT_EQ(Text("progs/Swap.MP"), "@" + root_ + "/progs/swap.tsp\r\n");
  EXPECT_EQ(Text("progs/Odd.xyz"), "@" + root_ + "/sub/odd.tsp\r\n");
  EXPECT_FALSE(stdfs::exists(Dir() + "Upper.MI"));
}

TEST_F(ProgramDirectoryTest, AnEmptySetWritesNothing) {
  EXPECT_EQ(CopySetFiles(Dir()), "");
  EXPECT_TRUE(stdfs::is_empty(Dir()));
}

TEST_F(ProgramDirectoryTest, AMissingSetFileIsReportedAndTheRunDoesNotStart) {
  AddMI("Initialize.mi");
  WriteSet();
  AddMI("Unsaved.mi");  // never written to the set directory
  const int p = OpenProgram("run.tsp", {"@Initialize.MI"});
  driver_.ExpectMessage(
      "Unable to copy " + root_ + "/MI/test/Unsaved.mi\rThe quantum program is not started.",
      MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(calls_.Count(), 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(p), -1);
}

TEST_F(ProgramDirectoryTest, AProgramInTheSetDirectoryKeepsTheSetsFiles) {
  AddMI("Initialize.mi");
  AddLink("Swap.MP", "Run: progs/swap.tsp");
  WriteSet();
  WriteText("MI/test/Swap.MP", "@progs/swap.tsp\r\n");  // the set's own relative link
  const std::string before = Text("MI/test/Initialize.mi");
  EXPECT_TRUE(PrepareProgramDirectory(Core().MISetDir));
  EXPECT_EQ(Text("MI/test/Initialize.mi"), before);
  EXPECT_EQ(Text("MI/test/Swap.MP"), "@progs/swap.tsp\r\n");
}

TEST_F(ProgramDirectoryTest, FilesOfAnotherSetAreGoneAfterTheNextFreshStart) {
  AddMI("Initialize.mi");
  WriteSet();
  WriteText("progs/Old.MI", "left by another set");
  WriteText("progs/OLD.mp", "@x");
  const int p = OpenProgram("run.tsp", {"@Initialize.MI"});
  RunProgram(p, kRunMode);
  EXPECT_EQ(Window(p).header, "Program has finished");
  EXPECT_FALSE(Exists("progs/Old.MI"));
  EXPECT_FALSE(Exists("progs/OLD.mp"));
  EXPECT_TRUE(Exists("progs/Initialize.mi"));
}

}  // namespace
}  // namespace tarsel
