#include "program_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common_dialog1.h"
#include "file_text.h"
#include "machine_conditions.h"
#include "recording_views.h"
#include "scripted_modal_driver.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;
using testing::RecordingProgramView;
using testing::RecordingViews;
using testing::ScriptedModalDriver;

// A fresh state, a DataRoot of its own and recording windows for every test.
class ProgramFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCore();
    char dir[] = "/tmp/tarsel-program-test.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
    Core().DataRoot = root_ + "/";
    CommonDialog1().InitDir.clear();
  }
  void TearDown() override { stdfs::remove_all(root_); }

  void WriteText(const std::string& name, const std::string& text) {
    stdfs::create_directories(stdfs::path(root_ + "/" + name).parent_path());
    std::ofstream(root_ + "/" + name, std::ios::binary) << text;
  }
  std::string FileText(const std::string& name) { return testing::ReadAll(root_ + "/" + name); }
  // The items of slot p as "text/icon" pairs.
  std::vector<std::string> Items(int p) {
    std::vector<std::string> out;
    for (const auto& item : views_.Window(p).items)
      out.push_back(item.text + "/" + std::to_string(item.icon));
    return out;
  }

  std::string root_;
  RecordingViews views_;
  ScriptedModalDriver driver_;
};

TEST_F(ProgramFilesTest, EachLineOfAProgramFileMakesTheItemOfItsKindOrNone) {
  struct Case {
    const char* line;
    const char* item;  // "" when the line makes no item
  };
  const Case cases[] = {
      {"@Initialize.mi", "Initialize/1"},
      {"@Rotate.MI", "Rotate/1"},
      {"@Swap.tsp", "Swap/14"},
      {"@Swap", "Swap/14"},
      {"@Swap.MP", "Swap/14"},
      {"@x.MI ! comment", "x/1"},
      {"@x.MI # note", "x/1"},
      {"@a#b!c", "a/14"},  // the first of "!" and "#" ends the name, as for the engine
      {"@a!b#c", "a/14"},
      {"@!x", "!x/14"},
      {"@#x.mi", "#x/1"},
      {"@  spaced.MI  ", "spaced/1"},
      {"!BREAKPOINT", "Breakpoint/2"},
      {"!breakPoint", "Breakpoint/2"},
      {"! BREAKPOINT", ""},
      {"!BREAKPOINT ", ""},
      {"!Quantum program progs/demo.tsp", ""},
      {" @Rotate.MI", ""},
      {"Rotate.MI", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    RecordingProgramView& window = views_.Window(1);
    window.ClearItems();
    AddProgramLine(c.line, 1);
    const std::string got = window.items.empty()
                                ? std::string()
                                : window.items[0].text + "/" + std::to_string(window.items[0].icon);
    EXPECT_EQ(got, c.item) << "line: " << c.line;
    EXPECT_LE(window.items.size(), 1u);
  }
}

TEST_F(ProgramFilesTest, TheExampleProgramIsWrittenByteForByteAndReadBack) {
  WriteText("progs/demo.tsp",
            "!Quantum program progs/demo.tsp\r\n@Initialize.MI\r\n!BREAKPOINT\r\n@Swap.MP\r\n"
            "@Rotate.MI\r\n");
  OpenQuantumProgram("progs/demo.tsp");
  const std::vector<std::string> expected = {"Start/12", "Initialize/1", "Breakpoint/2", "Swap/14",
                                             "Rotate/1"};
  EXPECT_EQ(Items(1), expected);
  RecordingProgramView& window = views_.Window(1);
  EXPECT_EQ(window.caption, "demo");
  EXPECT_EQ(window.header, "Program ready");
  EXPECT_EQ(window.tag, "1");
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(Core().ProgramFiles(1), "progs/demo.tsp");
  EXPECT_EQ(Core().ProgramCounter(1), -1);
  EXPECT_EQ(Core().OpenProgramCount, 1);
  EXPECT_EQ(views_.arranged, 1);
  Core().ProgramChanged(1) = kTrue;
  EXPECT_EQ(SaveProgram(1), 0);
  EXPECT_EQ(FileText("progs/demo.tsp"),
            "!Quantum program progs/demo.tsp\r\n@Initialize.MI\r\n!BREAKPOINT\r\n@Swap.MP\r\n"
            "@Rotate.MI\r\n");
  EXPECT_EQ(Core().ProgramChanged(1), kFalse);
}

// A save never changes the file a loaded step names: the window shows a
// step without its ending (and a name that is no UTF-8 with replacement
// characters), but each is written back as its line named it, byte for byte,
// in a file of CR LF lines. A step the user adds is written with the ending
// of its kind.
TEST_F(ProgramFilesTest, APlainSaveWritesEveryLoadedStepNamingTheFileItsLineNamed) {
  WriteText("progs/kept.tsp",
            "@Initialize.mi\n!breakpoint\n@Walk\n@a.xMI\n@Rotate.MI.bak\n@Drehung_\xE4.MI\n"
            "@Swap.tsp ! called\n@ ! named nothing\n");
  OpenQuantumProgram("progs/kept.tsp");
  EXPECT_EQ(Items(1),
            (std::vector<std::string>{"Start/12", "Initialize/1", "Breakpoint/2", "Walk/14", "a/1",
                                      "Rotate.MI/14", "Drehung_\xE4/1", "Swap/14", "/14"}));
  views_.Window(1).AddItem("Couple", kMicroInstructionIcon);
  views_.Window(1).AddItem("Sub", kProgramCallIcon);
  Core().ProgramChanged(1) = kTrue;
  EXPECT_EQ(SaveProgram(1), 0);
  EXPECT_EQ(FileText("progs/kept.tsp"),
            "!Quantum program progs/kept.tsp\r\n@Initialize.mi\r\n!BREAKPOINT\r\n@Walk\r\n"
            "@a.xMI\r\n@Rotate.MI.bak\r\n@Drehung_\xE4.MI\r\n@Swap.tsp\r\n@\r\n@Couple.MI\r\n"
            "@Sub.MP\r\n");
}

TEST_F(ProgramFilesTest, ANewProgramSavedThroughTheDialogCarriesNewInItsHeader) {
  NewProgram();
  RecordingProgramView& window = views_.Window(1);
  EXPECT_EQ(Items(1), std::vector<std::string>{"Start/12"});
  EXPECT_EQ(window.caption, "New");
  EXPECT_EQ(window.header, "New program");
  EXPECT_EQ(Core().ProgramFiles(1), "New");

  driver_.ExpectFileDialog(true, "Save program as", root_ + "/progs/Only.tsp");
  driver_.ExpectMessage("Create (sub)directory?", MsgIcon::Information, MsgButtons::YesNo,
                        MsgResult::Yes);
  EXPECT_EQ(SaveProgram(1), 0);
  EXPECT_EQ(FileText("progs/Only.tsp"), "!Quantum program New\r\n");
  // The name keeps the spelling chosen: twins (Only.tsp, only.tsp) may share
  // a folder, and each is saved, opened and run by its own.
  EXPECT_EQ(Core().ProgramFiles(1), "progs/Only.tsp");
  EXPECT_EQ(window.caption, "Only");
  const FileDialogRequest& request = driver_.FileDialogs().back();
  EXPECT_EQ(request.flags, 6);
  EXPECT_EQ(request.filter, "Quantum Program (*.TSP)|*.TSP|All files (*.*)|*.*");
  EXPECT_EQ(CommonDialog1().InitDir, root_ + "/progs/");

  // The file slot 1 holds is not opened again, whatever the spelling.
  driver_.ExpectFileDialog(false, "Open quantum program", root_ + "/progs/Only.tsp");
  driver_.ExpectMessage("This program has already been opened.", MsgIcon::Information,
                        MsgButtons::OkOnly, MsgResult::Ok);
  OpenQuantumProgram();
  EXPECT_EQ(driver_.FileDialogs().back().flags, 6144);
  EXPECT_EQ(driver_.FileDialogs().back().init_dir, root_ + "/progs/");
  EXPECT_EQ(Core().OpenProgramCount, 1);
  driver_.ExpectMessage("This program has already been opened.", MsgIcon::Information,
                        MsgButtons::OkOnly, MsgResult::Ok);
  OpenQuantumProgram("PROGS/only.TSP");
  EXPECT_EQ(Core().ProgramFiles(2), "");
}

TEST_F(ProgramFilesTest, SaveAsOntoAFileAnotherSlotHoldsIsRefusedAndAskedAgain) {
  WriteText("held.tsp", "!Quantum program held.tsp\r\n");
  OpenQuantumProgram("held.tsp");
  NewProgram();  // slot 2
  views_.Window(2).AddItem("Rotate", 1);
  Core().ProgramChanged(2) = kTrue;
  driver_.ExpectFileDialog(true, "Save program as", root_ + "/held.tsp");
  driver_.ExpectMessage("Unable to save " + root_ + "/held.tsp\rThis file is opened by TSL, " +
                            "choose another name.",
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  driver_.ExpectFileDialog(true, "Save program as", "");
  EXPECT_EQ(SaveProgram(2), 1);
  EXPECT_EQ(FileText("held.tsp"), "!Quantum program held.tsp\r\n");
  EXPECT_EQ(Core().ProgramFiles(2), "New");
  EXPECT_EQ(Core().ProgramChanged(2), kTrue);

  // Its own file is allowed: slot 1 saved through the dialog onto held.tsp.
  Core().ProgramFiles(1) = "New";
  driver_.ExpectFileDialog(true, "Save program as", root_ + "/held.tsp");
  EXPECT_EQ(SaveProgram(1), 0);
  EXPECT_EQ(FileText("held.tsp"), "!Quantum program New\r\n");
}

// A window bound to a file it could not read would save its empty list over
// the program at the next Save all: such a file opens nothing.
TEST_F(ProgramFilesTest, AProgramFileThatCannotBeReadOpensNoWindowAndKeepsNoSlot) {
  // A named pipe would never end: refused without waiting, like a directory.
  stdfs::create_directories(root_ + "/progs/dir.tsp");
  ASSERT_EQ(::mkfifo((root_ + "/progs/pipe.tsp").c_str(), 0600), 0);
  ::chmod((root_ + "/progs/pipe.tsp").c_str(), 0666);  // only the mode of locked.tsp keeps out
  WriteText("progs/locked.tsp", "!Quantum program progs/locked.tsp\r\n@Walk.MI\r\n");
  ::chmod((root_ + "/progs/locked.tsp").c_str(), 0);
  testing::AsNobody::OpenTree(root_);
  struct Case {
    const char* name;
    const char* why;
  };
  const Case cases[] = {{"progs/dir.tsp", "Is a directory"},
                        {"progs/pipe.tsp", "not a regular file"},
                        {"progs/locked.tsp", "Permission denied"},
                        {"gone/p.tsp", "No such file or directory"}};
  for (const Case& c : cases) {
    driver_.ExpectMessage("Unable to read " + root_ + "/" + c.name + "\r" + c.why,
                          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    {
      const testing::AsNobody nobody;
      OpenQuantumProgram(c.name);
      SaveAllPrograms();
    }
    for (int p = 1; p <= kProgramSlots; ++p) {
      EXPECT_EQ(Core().ProgramFiles(p), "") << c.name;
      const auto& window = views_.windows[static_cast<std::size_t>(p)];
      EXPECT_TRUE(window == nullptr || !window->IsVisible()) << c.name;
    }
    EXPECT_EQ(Core().OpenProgramCount, 0) << c.name;
  }
  EXPECT_EQ(driver_.Pending(), 0u);
  EXPECT_TRUE(stdfs::is_directory(root_ + "/progs/dir.tsp"));
  EXPECT_TRUE(stdfs::is_fifo(root_ + "/progs/pipe.tsp"));
  EXPECT_EQ(FileText("progs/locked.tsp"), "!Quantum program progs/locked.tsp\r\n@Walk.MI\r\n");
  EXPECT_FALSE(stdfs::exists(root_ + "/gone"));
}

TEST_F(ProgramFilesTest, DecliningTheMissingDirectoryLeavesTheProgramUnnamed) {
  // A named program whose file and directory have gone meanwhile.
  Core().ProgramFiles(1) = "gone/p.tsp";
  views_.Window(1).AddItem("Start", kStartIcon);
  driver_.ExpectMessage("Create (sub)directory?", MsgIcon::Information, MsgButtons::YesNo,
                        MsgResult::No);
  driver_.ExpectMessage("Failed to create (sub)directory!", MsgIcon::Critical, MsgButtons::OkOnly,
                        MsgResult::Ok);
  EXPECT_EQ(SaveProgram(1), 1);
  EXPECT_EQ(Core().ProgramFiles(1), "New");
  EXPECT_FALSE(stdfs::exists(root_ + "/gone"));
}

TEST_F(ProgramFilesTest, AFailedWriteIsReportedAndKeepsTheProgramChanged) {
  // The target is a directory, so the new file cannot replace it.
  stdfs::create_directories(root_ + "/busy.tsp/inner");
  Core().ProgramFiles(1) = "busy.tsp";
  Core().ProgramChanged(1) = kTrue;
  views_.Window(1).AddItem("Start", 12);
  driver_.ExpectMessage("Unable to save " + root_ + "/busy.tsp\rcannot replace " + root_ +
                            "/busy.tsp: Is a directory",
                        MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  EXPECT_EQ(SaveProgram(1), 1);
  EXPECT_EQ(Core().ProgramChanged(1), kTrue);
  EXPECT_TRUE(stdfs::is_directory(root_ + "/busy.tsp/inner"));
}

TEST_F(ProgramFilesTest, TheEleventhProgramIsRefused) {
  for (int p = 1; p <= kProgramSlots; ++p)
    NewProgram();
  driver_.ExpectMessage("No more programs can be loaded", MsgIcon::Information, MsgButtons::OkOnly,
                        MsgResult::Ok);
  NewProgram();
  WriteText("x.tsp", "@a.MI\r\n");
  driver_.ExpectMessage("No more programs can be loaded", MsgIcon::Information, MsgButtons::OkOnly,
                        MsgResult::Ok);
  OpenQuantumProgram("x.tsp");
  EXPECT_EQ(Core().OpenProgramCount, kProgramSlots);
}

TEST_F(ProgramFilesTest, SaveAllRewritesEveryVisibleProgramAndAsksForUnnamedOnes) {
  WriteText("a.tsp", "@Old.MI\r\n");
  OpenQuantumProgram("a.tsp");
  NewProgram();
  Core().ProgramFiles(3) = "hidden.tsp";  // a slot whose window is not shown
  views_.Window(3).AddItem("Start", 12);
  driver_.ExpectFileDialog(true, "Save program as", "");
  SaveAllPrograms();
  EXPECT_EQ(FileText("a.tsp"), "!Quantum program a.tsp\r\n@Old.MI\r\n");
  EXPECT_FALSE(stdfs::exists(root_ + "/hidden.tsp"));
  EXPECT_EQ(CommonDialog1().InitDir, "");  // a cancelled save dialog empties it
}

}  // namespace
}  // namespace tarsel
