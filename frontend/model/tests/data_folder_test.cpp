// The data folder as itself: a chosen path lies in it only when it really
// does (a folder whose name differs only in letter case is another folder,
// a link to it is the folder itself), and where the data folder's own path
// is what the engine would misread in a called program's line, the way out
// named is another data folder.
#include "program_names_fixture.h"

namespace tarsel {
namespace {

using namespace testing;  // NOLINT: the fixture's helpers and texts

class DataFolderTest : public RefusedProgramNamesTest {
 protected:
  // Makes `folder` (below the test's root) the data folder.
  void MoveDataRootTo(const std::string& folder) {
    stdfs::create_directories(root_ + "/" + folder);
    Core().DataRoot = root_ + "/" + folder + "/";
  }
};

// With the data folder x/bin, x/BIN is another folder: a program opened from
// there is kept by its own path, so its steps are shown, saved and run, and
// the data folder's program of that name is never touched. The same holds
// for Save as and Add Quantum Program. A link to the data folder reaches the
// data folder itself.
TEST_F(DataFolderTest, AFolderDifferingOnlyInLetterCaseIsAnotherFolder) {
  MoveDataRootTo("x/bin");
  const std::string ours = ProgramText("Programs/sample.tsp", {"@Initialize.MI", "@Rotate.MI"});
  Write("x/bin/Programs/sample.tsp", ours);
  Write("x/BIN/Programs/sample.tsp",
        ProgramText("../BIN/Programs/sample.tsp", {"@Initialize.MI", "@Couple.MI"}));
  stdfs::create_directory_symlink(root_ + "/x/bin", root_ + "/linked");

  ChooseToOpen("x/BIN/Programs/sample.tsp");
  const int twin = SlotOf("../BIN/Programs/sample.tsp");
  ASSERT_NE(twin, 0);
  EXPECT_EQ(Items(twin), (Strings{"Start", "Initialize", "Couple"}));
  Window(twin).AddItem("Rotate", kMicroInstructionIcon);
  Core().ProgramChanged(twin) = kTrue;
  ASSERT_EQ(SaveProgram(twin), 0);
  EXPECT_EQ(
      Text("x/BIN/Programs/sample.tsp"),
      ProgramText("../BIN/Programs/sample.tsp", {"@Initialize.MI", "@Couple.MI", "@Rotate.MI"}));
  RunProgram(twin, kRunMode);
  EXPECT_EQ(Window(twin).header, "Program has finished");
  EXPECT_TRUE(Exists("x/BIN/Programs/korvexdll.log"));
  EXPECT_EQ(Text("x/bin/Programs/sample.tsp"), ours);
  EXPECT_FALSE(Exists("x/bin/Programs/korvexdll.log"));

  ChooseToOpen("linked/Programs/sample.tsp");
  EXPECT_NE(SlotOf("Programs/sample.tsp"), 0);

  NewProgram();
  const int fresh = SlotOf("New");
  Window(fresh).AddItem("Initialize", kMicroInstructionIcon);
  driver_.ExpectFileDialog(true, "Save program as", root_ + "/x/BIN/Programs/new.tsp");
  ASSERT_EQ(SaveProgram(fresh), 0);
  EXPECT_EQ(Core().ProgramFiles(fresh), "../BIN/Programs/new.tsp");
  EXPECT_TRUE(Exists("x/BIN/Programs/new.tsp"));
  EXPECT_FALSE(Exists("x/bin/Programs/new.tsp"));

  driver_.ExpectFileDialog(false, "Add Quantum Program", root_ + "/x/BIN/Programs/new.tsp");
  AddProgramCallMI();
  EXPECT_EQ(Core().MITable(Core().MICount).About, "Run: ../BIN/Programs/new.tsp");
}

// Every run link begins with the data folder's path: where the engine would
// cut that path itself (at a "#", or past what it reads of a name), no
// rename or move of the program helps, and both Add Quantum Program and
// Start name the way out that does.
TEST_F(DataFolderTest, ADataFolderPathTheEngineWouldCutIsNamedAsTheCause) {
  const struct {
    std::string folder;
    std::string read_as;  // the file the engine would look for, below the root
  } cases[] = {{"c#/bin", "/c"}, {std::string(130, 'd') + "/bin", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    MoveDataRootTo(c.folder);
    const std::string root = Core().DataRoot;
    const std::string program = c.folder + "/Programs/n/sub.tsp";
    Write(program, ProgramText("Programs/n/sub.tsp", {"@Rotate.MI"}));
    const std::string line = "@" + root + "Programs/n/sub.tsp";
    const std::string read_as = c.read_as.empty() ? line.substr(1, 128) : root_ + c.read_as;
    const std::string why = EngineReads(line, TheFile(read_as)) +
                            "\rThe part that would be misread lies in the path of Tarsel's data "
                            "folder, " +
                            root +
                            ", with which every program line of a run begins: a \"#\" or \"!\" "
                            "in it, or a path too long for the line.\r";
    const std::string path = root + "Programs/n/sub.tsp";
    driver_.ExpectFileDialog(false, "Add Quantum Program", path);
    driver_.ExpectMessage("The program " + path + " cannot be called by a step.\r" + why +
                              "Move Tarsel's folder to a path that holds no \"#\" or \"!\" and "
                              "is shorter, then add the program again.",
                          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    const int entries = Core().MICount;
    AddProgramCallMI();
    EXPECT_EQ(Core().MICount, entries);

    // An entry of the set made elsewhere stops the Start the same way.
    const int entry = AddCallEntry("Programs/n/sub.tsp");
    Write(c.folder + "/progs/main.tsp", ProgramText("progs/main.tsp", {"@Initialize.MI"}));
    ChooseToOpen(c.folder + "/progs/main.tsp");
    const int p = SlotOf("progs/main.tsp");
    ASSERT_NE(p, 0);
    driver_.ExpectMessage("The program " + path + " called by the step call cannot be called.\r" +
                              why +
                              "Move Tarsel's folder to a path that holds no \"#\" or \"!\" and "
                              "is shorter, or delete the entry (Delete MI)." +
                              kNotStarted,
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(calls_.Count(), 0);
    Core().MITable(entry).Used = kFalse;
    Core().ProgramFiles(p).clear();
    Core().OpenProgramCount -= 1;
  }
}

}  // namespace
}  // namespace tarsel
