#include "program_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "file_text.h"
#include "machine_conditions.h"
#include "mi_sets.h"
#include "paths.h"
#include "runner_fixture.h"
#include "window_openers.h"

namespace tarsel {
namespace {

using testing::RunnerFixture;
namespace stdfs = std::filesystem;

const std::string kInSetDirectory =
    "The quantum program is stored in the folder of an MI set.\r"
    "A run replaces the MI files of the program's folder, and so would replace the set's own "
    "files.\r"
    "Save the program in a folder of its own (Tools > Save program as).\r"
    "The quantum program is not started.";

class ProgramDirectoryTest : public RunnerFixture {
 protected:
  std::string Text(const std::string& name) { return testing::ReadAll(root_ + "/" + name); }
  std::string Dir() { return root_ + "/progs/"; }
};

TEST_F(ProgramDirectoryTest, DeletesMicroInstructionAndLinkFilesInAnyCaseAndNothingElse) {
  for (const char* name :
       {"a.MI", "b.mi", "c.Mi", "d.MP", "e.mp", "keep.tsp", "korvexdll.log", "x.mix"})
    WriteText(std::string("progs/") + name, "x");
  EXPECT_EQ(DeleteSetFiles(Dir()), "");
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

// The run link's own writer refuses a called path that its line would cut,
// whoever asks for the copies.
TEST_F(ProgramDirectoryTest, ARunLinkThatItsLineWouldCutIsNotWritten) {
  AddLink("Cut.MP", "Run: progs/a#b.tsp");
  EXPECT_EQ(CopySetFiles(Dir()), "The program " + root_ +
                                     "/progs/a#b.tsp called by the step Cut cannot be called.\r"
                                     "The simulation engine would read the line \"@" +
                                     root_ + "/progs/a#b.tsp\" as the file \"" + root_ +
                                     "/progs/a\".\rDelete the entry Cut (Delete MI).");
  EXPECT_TRUE(stdfs::is_empty(Dir()));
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
      "Unable to copy " + root_ + "/MI/test/Unsaved.mi\rcannot read " + root_ +
          "/MI/test/Unsaved.mi: No such file or directory\rThe quantum program is not started.",
      MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(calls_.Count(), 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(p), -1);
}

TEST_F(ProgramDirectoryTest, TheSetDirectoryItselfIsRefusedAndKeepsTheSetsFiles) {
  AddMI("Initialize.mi");
  AddLink("Swap.MP", "Run: progs/swap.tsp");
  WriteSet();
  WriteText("MI/test/Swap.MP", "@progs/swap.tsp\r\n");  // the set's own relative link
  const std::string before = Text("MI/test/Initialize.mi");
  driver_.ExpectMessage(kInSetDirectory, MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  EXPECT_FALSE(PrepareProgramDirectory(Core().MISetDir));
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

// A file of another set that stays in the program folder would be read by a
// step of its name: the run does not start, and the message names the file.
TEST_F(ProgramDirectoryTest, AFileOfAnotherSetThatCannotBeDeletedStopsTheRun) {
  AddMI("Initialize.mi");
  WriteSet();
  WriteText("progs/Old.MI", "left by another set");
  WriteText("held", "left by another set");
  const testing::FileMountedOver held(root_ + "/held", Dir() + "Old.MI");
  ASSERT_TRUE(held.Mounted());
  const int p = OpenProgram("run.tsp", {"@Initialize.MI", "@Old.MI"});
  driver_.ExpectMessage("Unable to delete " + Dir() +
                            "Old.MI\rDevice or resource busy\rThe quantum program is not started.",
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(calls_.Count(), 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_FALSE(Exists("progs/Initialize.mi"));
}

// Links in the program folder, to a file elsewhere or to nothing, are
// removed themselves: nothing outside the folder is deleted, written or
// made, and the copies are plain files of the folder.
TEST_F(ProgramDirectoryTest, LinksInTheProgramFolderAreRemovedNeverFollowed) {
  AddMI("Initialize.mi");
  AddLink("Swap.MP", "Run: progs/swap.tsp");
  WriteSet();
  stdfs::create_directories(root_ + "/elsewhere");
  WriteText("elsewhere/kept.mi", "the user's own");
  const std::map<std::string, std::string> links = {
      {"Initialize.mi", "elsewhere/made-by-a-copy"},  // to nothing, named as a step
      {"X90_1.mi", "elsewhere/made-by-a-run"},        // to nothing
      {"Swap.MP", "elsewhere/kept.mi"},               // to a file elsewhere
      {"Old.mi", "elsewhere/kept.mi"}};
  for (const auto& [name, target] : links)
    stdfs::create_symlink(root_ + "/" + target, Dir() + name);
  PrepareProgramDirectory(Dir());
  EXPECT_EQ(Text("elsewhere/kept.mi"), "the user's own");
  EXPECT_FALSE(Exists("elsewhere/made-by-a-copy"));
  EXPECT_FALSE(Exists("elsewhere/made-by-a-run"));
  EXPECT_FALSE(stdfs::is_symlink(Dir() + "Old.mi") || Exists("progs/Old.mi"));
  EXPECT_FALSE(stdfs::is_symlink(Dir() + "X90_1.mi"));
  for (const char* copy : {"Initialize.mi", "Swap.MP"}) {
    SCOPED_TRACE(copy);
    EXPECT_EQ(stdfs::symlink_status(Dir() + copy).type(), stdfs::file_type::regular);
  }
  EXPECT_EQ(Text("progs/Initialize.mi"), Text("MI/test/Initialize.mi"));
}

// A copy whose link appears between the clean-up and the copy replaces the
// link with a plain file and leaves the link's target alone.
TEST_F(ProgramDirectoryTest, ACopyReplacesALinkInsteadOfWritingThroughIt) {
  AddMI("Initialize.mi");
  WriteSet();
  stdfs::create_directories(root_ + "/elsewhere");
  WriteText("elsewhere/kept", "the user's own");
  stdfs::create_symlink(root_ + "/elsewhere/kept", Dir() + "Initialize.mi");
  EXPECT_EQ(CopySetFiles(Dir()), "");
  EXPECT_EQ(Text("elsewhere/kept"), "the user's own");
  EXPECT_FALSE(stdfs::is_symlink(Dir() + "Initialize.mi"));
  EXPECT_EQ(Text("progs/Initialize.mi"), Text("MI/test/Initialize.mi"));
}

// A read-only copy of a step, open in an editor, holds a slot of the table but
// is no entry of the set: the run writes nothing for it.
TEST_F(ProgramDirectoryTest, AReadOnlyCopyInAnEditorIsNoFileOfTheRun) {
  AddMI("Initialize.mi");
  WriteSet();
  AddLink("[Initialize]", "@ a description");
  const int copy = Core().MICount;
  Core().EditorOpen(1) = kTrue;
  Core().EditorEditable(1) = kFalse;
  Core().EditorMI(1, 0) = static_cast<int16_t>(copy);
  EXPECT_EQ(CopySetFiles(Dir()), "");
  EXPECT_TRUE(Exists("progs/Initialize.mi"));
  EXPECT_FALSE(Exists("progs/[Initialize]"));
  // The same slot, once the copy's editor has closed, would be an entry.
  Core().EditorOpen(1) = kFalse;
  EXPECT_EQ(CopySetFiles(Dir()), "");
  EXPECT_TRUE(Exists("progs/[Initialize]"));
}

// Two sets (the open one with a program-call entry), a set kept outside MI,
// a directory of MI without its qubits file, the user's own folder, and
// symbolic links to several of them: to the open set, to the other set, to
// the user's folder, and to the whole data root.
class SetDirectoryTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    AddMI("Initialize.mi");
    AddMI("Rotate.mi").Field(1, kHx0) = 2.0;
    AddLink("Swap.MP", "Run: progs/swap.tsp");
    WriteSet();
    WriteText("MI/test/Swap.MP", "@progs/swap.tsp\r\n");
    WriteText("MI/test/qubits.dat", " 2 \r\n");
    WriteText("progs/swap.tsp", "!Quantum program progs/swap.tsp\r\n@Rotate.MI\r\n");
    for (const char* dir : {"MI/other", "MI/fresh", "kept"})
      stdfs::create_directories(root_ + "/" + dir);
    WriteText("MI/other/Other.mi", "the other set's micro instruction");
    WriteText("MI/other/Call.MP", "@progs/swap.tsp\r\n");
    WriteText("MI/other/qubits.dat", " 3 \r\n");
    WriteText("MI/fresh/Fresh.MI", "a set not opened yet");
    WriteText("kept/Kept.mi", "a set kept outside MI");
    WriteText("kept/qubits.dat", " 4 \r\n");
    stdfs::create_directory_symlink(root_ + "/MI/test", root_ + "/setlink");
    stdfs::create_directory_symlink(root_ + "/MI/other", root_ + "/otherlink");
    stdfs::create_directory_symlink(root_ + "/progs", root_ + "/proglink");
    stdfs::create_directory_symlink(root_, RootLink());
  }
  void TearDown() override {
    stdfs::remove(RootLink());
    ProgramDirectoryTest::TearDown();
  }

  // The data root reached through a link beside it.
  std::string RootLink() const { return root_ + "-link"; }
  // Writes the program at `path` (absolute) and opens it as `name`
  // (relative to DataRoot), changed since its last save.
  int OpenChangedProgram(const std::string& path, const std::string& name) {
    std::ofstream(path, std::ios::binary)
        << "!Quantum program\r\n@Initialize.MI\r\n@Swap.MP\r\n@Rotate.MI\r\n";
    OpenQuantumProgram(name);
    for (int p = 1; p <= kProgramSlots; ++p) {
      if (Core().ProgramFiles(p) == name) {
        Core().ProgramChanged(p) = kTrue;
        return p;
      }
    }
    ADD_FAILURE() << name << " not opened";
    return 0;
  }
  // The bytes of every regular file below `dir` of root_, by path.
  std::map<std::string, std::string> Files(const std::string& dir = "") const {
    std::map<std::string, std::string> files;
    for (const auto& entry : stdfs::recursive_directory_iterator(root_ + dir)) {
      if (!entry.is_symlink() && entry.is_regular_file())
        files[entry.path().string()] = testing::ReadAll(entry.path().string());
    }
    return files;
  }
  // The files of every set, the kept one included.
  std::map<std::string, std::string> SetFiles() const {
    std::map<std::string, std::string> files;
    for (const char* set : {"/MI/test", "/MI/other", "/MI/fresh", "/kept"}) {
      for (const auto& entry : stdfs::directory_iterator(root_ + set)) {
        if (entry.is_regular_file())
          files[entry.path().string()] = testing::ReadAll(entry.path().string());
      }
    }
    return files;
  }
};

// Where a program is written and the name it is opened by (relative to
// DataRoot), from the data root's real path; "-link" beside it is a link to it.
struct PlaceCase {
  const char* name;
  std::string path;  // below the data root's real path, or below its link
  std::string name_as_opened;
  bool through_root_link = false;  // DataRoot itself is the link
};

// A step naming a set file that was left out when the set was opened is
// refused, in any letter case, before the program's directory is touched
// (the engine would only say it cannot be found), with the reason recorded
// at the opening and the way to mend it. The set is opened from disk: a
// shared Rotate.mi is a link out of the folder, Zed.mi a hard link of
// Couple.MI, Drehung_\xE4.mi (from a system with an 8-bit code page) has a
// name that is no UTF-8; walk.mi could not be read.
TEST_F(ProgramDirectoryTest, AStepWhoseSetFileWasLeftOutIsRefusedWithTheReasonRecorded) {
  const std::string set_dir = Core().MISetDir;
  AddMI("Initialize.mi");
  AddMI("Couple.MI");
  WriteSet();
  WriteText("MI/test/qubits.dat", " 2 \r\n");
  WriteText("shared.mi", testing::ReadAll(set_dir + "Initialize.mi"));
  WriteText("MI/test/Drehung_\xE4.mi", testing::ReadAll(set_dir + "Initialize.mi"));
  stdfs::create_symlink(root_ + "/shared.mi", set_dir + "Rotate.mi");
  stdfs::create_hard_link(set_dir + "Couple.MI", set_dir + "Zed.mi");
  WriteText("progs/Old.mi", "left from the last run");
  Openers().select_set = [set_dir] { Core().MISetDir = set_dir; };
  driver_.ExpectMessage(
      "These files of " + set_dir +
          " could not be read:\r"
          "Rotate.mi (a link to a file outside its folder)\r"
          "Zed.mi (a second name of Couple.MI)\r"
          "Drehung_\xE4.mi (its name is not valid UTF-8, so no window can show it "
          "as it is)\r"
          "They are not in the list, and they are left as they are.",
      MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenMISet();
  Core().UnreadableSetFiles.push_back({"walk.mi", LeftOut::kUnreadable, "Permission denied"});
  const std::string not_started = "\rThe quantum program is not started.";
  const struct {
    const char* step;
    std::string message;
  } cases[] = {
      {"@ROTATE.MI", "The file " + set_dir +
                         "Rotate.mi of the MI set was left out when the set was opened: it is a "
                         "link to a file outside its folder.\rPut a copy of the file in the set's "
                         "folder in place of the link, and open the set again." +
                         not_started},
      {"@Zed.MI", "The file " + set_dir +
                      "Zed.mi of the MI set was left out when the set was opened: it is a second "
                      "name of Couple.MI.\rMake it a file of its own (a copy), or use the step of "
                      "the other name, and open the set again." +
                      not_started},
      {"@Walk.MI", "The file " + set_dir +
                       "walk.mi of the MI set was left out when the set was opened: it could not "
                       "be read (Permission denied).\rMake it readable and open the set again." +
                       not_started},
      {"@Drehung_\xE4.MI", "The file " + set_dir +
                               "Drehung_\xE4.mi of the MI set was left out when the set was "
                               "opened: its name is not valid UTF-8, so no window can show it as "
                               "it is.\rRename the file and open the set again." +
                               not_started}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const int p = OpenProgram(std::string(c.step + 1) + ".tsp", {"@Initialize.MI", c.step});
    ASSERT_NE(p, 0);
    driver_.ExpectMessage(c.message, MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(driver_.Pending(), 0u);
    EXPECT_EQ(calls_.Count(), 0);
    EXPECT_EQ(Core().RunningProgram, -1);
    EXPECT_EQ(Text("progs/Old.mi"), "left from the last run");
  }
}

// Of two left-out files whose names differ only in letter case, a step names
// the one of its own spelling: RUN.MI could not be read, Run.MI is a second
// name (a hard link) of Other.mi, and Start of @Run.MI gives Run.MI's cause.
TEST_F(ProgramDirectoryTest, AStepNamesTheLeftOutFileOfItsOwnSpellingAndItsCause) {
  const std::string set_dir = Core().MISetDir;
  AddMI("Initialize.mi");
  AddMI("Other.mi");
  WriteSet();
  WriteText("MI/test/qubits.dat", " 2 \r\n");
  stdfs::create_hard_link(set_dir + "Other.mi", set_dir + "Run.MI");
  WriteText("MI/test/RUN.MI", testing::ReadAll(set_dir + "Initialize.mi"));
  ASSERT_EQ(::chmod((set_dir + "RUN.MI").c_str(), 0), 0);
  testing::AsNobody::OpenTree(root_);
  Openers().select_set = [set_dir] { Core().MISetDir = set_dir; };
  driver_.ExpectMessage("These files of " + set_dir +
                            " could not be read:\rRun.MI (a second name of Other.mi)\r"
                            "RUN.MI (Permission denied)\r"
                            "They are not in the list, and they are left as they are.",
                        MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  {
    // Root reads every file whatever its mode.
    const testing::AsNobody nobody;
    OpenMISet();
  }
  const int p = OpenProgram("run.tsp", {"@Initialize.MI", "@Run.MI"});
  ASSERT_NE(p, 0);
  driver_.ExpectMessage("The file " + set_dir +
                            "Run.MI of the MI set was left out when the set was opened: it is a "
                            "second name of Other.mi.\rMake it a file of its own (a copy), or use "
                            "the step of the other name, and open the set again.\r"
                            "The quantum program is not started.",
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(driver_.Pending(), 0u);
  EXPECT_EQ(calls_.Count(), 0);
}

class RefusedPlaceTest : public SetDirectoryTest,
                         public ::testing::WithParamInterface<PlaceCase> {};

// Nothing is deleted, copied, saved or run; the slot stays as it was.
TEST_P(RefusedPlaceTest, StartIsRefusedBeforeAnythingIsTouched) {
  const PlaceCase& c = GetParam();
  if (c.through_root_link) {
    Core().DataRoot = RootLink() + "/";
    Core().MISetDir = Core().DataRoot + "MI/test/";
  }
  const std::string path = (c.path.rfind("-link", 0) == 0 ? root_ : root_ + "/") + c.path;
  const std::string name =
      c.name_as_opened.empty() ? RelativePath(path, Core().DataRoot) : c.name_as_opened;
  const int p = OpenChangedProgram(path, name);
  ASSERT_NE(p, 0);
  const std::map<std::string, std::string> before = Files();
  const std::string header = Window(p).header;
  driver_.ExpectMessage(kInSetDirectory, MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(driver_.Pending(), 0u);
  EXPECT_EQ(calls_.Count(), 0);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(p), -1);
  EXPECT_EQ(Core().ProgramFiles(p), name);
  EXPECT_EQ(Core().ProgramChanged(p), kTrue);
  EXPECT_EQ(Window(p).header, header);
  EXPECT_EQ(Window(p).Marked(), 0);
  // The deletion on its own keeps away from a set's files as well.
  EXPECT_EQ(DeleteSetFiles(Core().DataRoot + DirectoryOf(name)), "");
  EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    SetDirectories, RefusedPlaceTest,
    ::testing::Values(
        PlaceCase{"TheOpenSetCallingAProgram", "MI/test/run.tsp", "MI/test/run.tsp"},
        PlaceCase{"TheOpenSetInAnotherLetterCase", "MI/test/run.tsp", "mi/TEST/run.tsp"},
        PlaceCase{"ALinkToTheOpenSet", "setlink/run.tsp", "setlink/run.tsp"},
        PlaceCase{"TheOpenSetThroughALinkToTheDataRoot", "-link/MI/test/run.tsp", ""},
        PlaceCase{"TheOpenSetFromADataRootReachedThroughALink", "MI/test/run.tsp", "", true},
        PlaceCase{"AnotherSet", "MI/other/run.tsp", "MI/other/run.tsp"},
        PlaceCase{"ALinkToAnotherSet", "otherlink/run.tsp", "otherlink/run.tsp"},
        PlaceCase{"ASetWithoutItsQubitsFile", "MI/fresh/run.tsp", "MI/fresh/run.tsp"},
        PlaceCase{"ASetKeptOutsideMI", "kept/run.tsp", "kept/run.tsp"}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The user's own folders run, program calls included, and no set file changes.
TEST_F(SetDirectoryTest, ProgramsInTheUsersOwnFoldersRunWithTheirProgramCalls) {
  struct Case {
    const char* dir;  // of the program, relative to DataRoot
  };
  const Case cases[] = {{"progs/"}, {"proglink/"}, {""}, {"MI/"}, {"MI/test/mine/"}};
  const std::map<std::string, std::string> sets = SetFiles();
  int opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    stdfs::create_directories(root_ + "/" + c.dir);
    // A program of its own each: proglink/ is progs/ by another name, and a
    // file that is open already is not opened twice.
    const std::string name = std::string(c.dir) + "run" + std::to_string(++opened) + ".tsp";
    const int p = OpenChangedProgram(root_ + "/" + name, name);
    ASSERT_NE(p, 0);
    const int calls = calls_.Count();
    RunProgram(p, kRunMode);
    EXPECT_EQ(Window(p).header, "Program has finished");
    EXPECT_GT(calls_.Count(), calls);
    EXPECT_EQ(Text(std::string(c.dir) + "Swap.MP"), "@" + root_ + "/progs/swap.tsp\r\n");
    EXPECT_EQ(SetFiles(), sets);
    EXPECT_EQ(Core().ProgramChanged(p), kFalse);
  }
}

// An unnamed program asks for its name at Start: a set's folder, however it
// is reached, is refused there with the reason Start gives, before anything
// is written, and the dialog asks again.
TEST_F(SetDirectoryTest, AnUnnamedProgramIsNotSavedIntoASet) {
  NewProgram();
  const std::map<std::string, std::string> sets = SetFiles();
  driver_.ExpectFileDialog(true, "Save program as", root_ + "/setlink/New.tsp");
  driver_.ExpectMessage(
      "Unable to save " + root_ +
          "/setlink/New.tsp\rThis is the folder of an MI set.\r"
          "A run replaces the MI files of the program's folder, and so would "
          "replace the set's own files.\rSave the program in a folder of its own.",
      MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  driver_.ExpectFileDialog(true, "Save program as", "");
  RunProgram(1, kRunMode);
  EXPECT_EQ(calls_.Count(), 0);
  EXPECT_EQ(Core().ProgramFiles(1), "New");
  EXPECT_FALSE(stdfs::exists(root_ + "/MI/test/New.tsp"));
  EXPECT_EQ(SetFiles(), sets);
  EXPECT_EQ(Core().RunningProgram, -1);
}

// Program saves follow links, since the user chose the file by name, so the
// set-folder refusal looks at the file a save would write: a program file
// that is a link to a set's file (directly, through a chain of relative
// links, or to a file not made yet in a set's folder) is refused in the save
// dialog at Start, at the save of a program so named, and at its Start,
// before anything is written. The set's files keep their bytes.
TEST_F(SetDirectoryTest, AProgramFileLinkedIntoASetIsNeverWrittenThrough) {
  WriteText("MI/test/Y90_2.mi", "the set's own Y90_2");
  stdfs::create_symlink(root_ + "/MI/test/Y90_2.mi", Dir() + "q.tsp");
  stdfs::create_symlink("hop.tsp", Dir() + "chain.tsp");
  stdfs::create_symlink("../MI/other/Other.mi", Dir() + "hop.tsp");
  stdfs::create_symlink("../MI/test/Made.mi", Dir() + "dangling.tsp");
  const struct {
    std::string name;
    std::string target;  // the file a save would write
  } cases[] = {{"progs/q.tsp", root_ + "/MI/test/Y90_2.mi"},
               {"progs/chain.tsp", root_ + "/MI/other/Other.mi"},
               {"progs/dangling.tsp", root_ + "/MI/test/Made.mi"}};
  const std::map<std::string, std::string> before = Files();
  const std::string link_into_set =
      ", a file in the folder of an MI set, which a save of the program would replace.\r"
      "Save the program in a folder of its own";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = root_ + "/" + c.name;
    NewProgram();
    const int p = Core().OpenProgramCount;
    ASSERT_EQ(Core().ProgramFiles(p), "New");
    Window(p).AddItem("Rotate", kMicroInstructionIcon);
    const std::string save_refused =
        "Unable to save " + path + "\rIt is a link to " + c.target + link_into_set + ".";
    driver_.ExpectFileDialog(true, "Save program as", path);
    driver_.ExpectMessage(save_refused, MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    driver_.ExpectFileDialog(true, "Save program as", "");
    RunProgram(p, kRunMode);
    EXPECT_EQ(Core().ProgramFiles(p), "New");

    // The slot named so, as by File > Open of the link, and changed.
    Core().ProgramFiles(p) = c.name;
    Core().ProgramChanged(p) = kTrue;
    driver_.ExpectMessage(save_refused, MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    EXPECT_EQ(SaveProgram(p), 1);
    driver_.ExpectMessage("The quantum program " + path + " is a link to " + c.target +
                              link_into_set +
                              " (Tools > Save program as).\rThe quantum program is not started.",
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(driver_.Pending(), 0u);
    EXPECT_EQ(Core().ProgramChanged(p), kTrue);
    EXPECT_EQ(calls_.Count(), 0);
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(stdfs::is_symlink(path));
  }
  EXPECT_FALSE(stdfs::exists(root_ + "/MI/test/Made.mi"));
}

}  // namespace
}  // namespace tarsel
