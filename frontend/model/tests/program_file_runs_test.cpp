// A run and the program's own file, against the real engine: no run deletes
// or writes the file of the program it runs, nor of a program it may call,
// and a program run as it is stored runs the steps its window shows.
#include "program_names_fixture.h"

namespace tarsel {
namespace {

using namespace testing;  // NOLINT: the fixture's helpers and texts

const std::string kSaveUnderAnotherName =
    "\rSave the program under another name (Tools > Save program as).";

std::string EngineWrites(const std::string& what, const std::string& run_name,
                         const std::string& file) {
  return "The simulation engine writes its " + what + " \"" + run_name +
         "\" into the program's folder" +
         (run_name == file ? "" : ", whatever the letter case of its name,") +
         " and would write over \"" + file + "\".";
}
std::string OutputWritten(const std::string& run_name, const std::string& file) {
  return "With Create output files on, the simulation engine deletes and writes its output file "
         "\"" +
         run_name + "\" in the program's folder" +
         (run_name == file ? "" : ", whatever the letter case of its name,") +
         " and would write over \"" + file + "\".";
}
std::string RunDeletes(const std::string& suffix, const std::string& file) {
  return "Every run deletes the files of the program's folder whose names end in " + suffix +
         ", in any letter case, and would delete \"" + file + "\".";
}

struct RunOwnName {
  std::string path;  // relative to the data root
  bool output_files = false;
  std::string reason;  // "" when the run leaves the program alone
};

class ProgramFileRunsTest : public RefusedProgramNamesTest {
 protected:
  // Opens `path` holding a program of two steps; its slot.
  int OpenStored(const std::string& path) {
    Write(path, ProgramText("New", {"@Initialize.MI", "@Rotate.MI"}));
    ChooseToOpen(path);
    return SlotOf(path);
  }
  void Close(int p) {
    Core().ProgramFiles(p).clear();
    Core().OpenProgramCount -= 1;
  }
};

// Every program file opens, whatever its name; Start refuses exactly the
// names its run would delete or write, before anything is deleted, and a
// name the run leaves alone (an output file's, with output files off) runs.
TEST_F(ProgramFileRunsTest, NoRunDeletesOrWritesTheProgramItRuns) {
  const RunOwnName cases[] = {
      {"progs/a/Korvexdll.log", false, EngineWrites("log", "korvexdll.log", "Korvexdll.log")},
      {"progs/d/final.state", false, EngineWrites("result file", "final.state", "final.state")},
      {"progs/d/FINAL_STATE.out", false,
       EngineWrites("result file", "final_state.out", "FINAL_STATE.out")},
      {"progs/d/qubits.dx", false, EngineWrites("result file", "qubits.dx", "qubits.dx")},
      {"progs/c/State.out", true, OutputWritten("state.out", "State.out")},
      {"progs/c/qubit01.out", true, OutputWritten("qubit01.out", "qubit01.out")},
      {"progs/b/prog.mi", false, RunDeletes(".MI", "prog.mi")},
      {"progs/b/Walk.Mp", false, RunDeletes(".MP", "Walk.Mp")},
      {"progs/c/State.out", false, ""},
      {"progs/c/qubit01.out", false, ""},
  };
  for (const RunOwnName& c : cases) {
    SCOPED_TRACE(c.path + (c.output_files ? " with output files" : ""));
    Core().NoOutputFiles = c.output_files ? 0 : 1;
    const int p = OpenStored(c.path);
    ASSERT_NE(p, 0);
    EXPECT_EQ(Items(p), (Strings{"Start", "Initialize", "Rotate"}));
    Write(DirectoryOf(c.path) + "stale.mi", "left by another set");
    const Files before = AllFiles();
    const int calls = calls_.Count();
    if (!c.reason.empty()) {
      driver_.ExpectMessage("The quantum program " + root_ + "/" + c.path +
                                " cannot be run from this file.\r" + c.reason +
                                kSaveUnderAnotherName + kNotStarted,
                            MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
      RunProgram(p, kStepMode);
      EXPECT_EQ(AllFiles(), before);
      EXPECT_EQ(calls_.Count(), calls);
      EXPECT_EQ(Core().RunningProgram, -1);
    } else {
      RunProgram(p, kRunMode);
      EXPECT_EQ(Window(p).header, "Program has finished");
      EXPECT_EQ(Text(c.path), before.at(root_ + "/" + c.path));
    }
    Close(p);
  }
}

// A link whose file the run would delete takes the program with it: it is
// refused as the file itself would be.
TEST_F(ProgramFileRunsTest, AProgramLinkedToAFileTheRunDeletesIsNotRun) {
  Write("progs/l/kept.MI", ProgramText("New", {"@Initialize.MI"}));
  stdfs::create_symlink("kept.MI", root_ + "/progs/l/run.tsp");
  ChooseToOpen("progs/l/run.tsp");
  const int p = SlotOf("progs/l/run.tsp");
  ASSERT_NE(p, 0);
  const Files before = AllFiles();
  driver_.ExpectMessage("The quantum program " + root_ +
                            "/progs/l/run.tsp cannot be run from this file.\r" +
                            RunDeletes(".MI", "kept.MI") + kSaveUnderAnotherName + kNotStarted,
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(AllFiles(), before);
  EXPECT_TRUE(stdfs::is_symlink(root_ + "/progs/l/run.tsp"));
}

// Save as, and every other save, refuse a name the program's run would
// delete or write, whatever the settings of that run will be; the file is
// not written and the dialog asks again.
TEST_F(ProgramFileRunsTest, NoSaveChoosesANameTheProgramsRunWouldDeleteOrWrite) {
  stdfs::create_directories(root_ + "/progs/e");
  NewProgram();
  Window(1).AddItem("Rotate", kMicroInstructionIcon);
  const struct {
    std::string name;
    std::string reason;
  } refused[] = {{"korvexdll.log", EngineWrites("log", "korvexdll.log", "korvexdll.log")},
                 {"STATE.OUT", OutputWritten("state.out", "STATE.OUT")},
                 {"x.mp", RunDeletes(".MP", "x.mp")}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const std::string path = root_ + "/progs/e/" + c.name;
    driver_.ExpectFileDialog(true, "Save program as", path);
    driver_.ExpectMessage("Unable to save " + path + "\r" + c.reason + kSaveUnderARunnableName,
                          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    driver_.ExpectFileDialog(true, "Save program as", "");
    EXPECT_EQ(SaveProgram(1), 1);
    EXPECT_FALSE(Exists("progs/e/" + c.name));
  }
  EXPECT_EQ(Core().ProgramFiles(1), "New");

  // A program opened from such a file keeps it: a plain save is refused
  // with the same reason, and the program stays changed.
  const int p = OpenStored("progs/a/Korvexdll.log");
  ASSERT_NE(p, 0);
  const std::string stored = Text("progs/a/Korvexdll.log");
  Window(p).AddItem("Couple", kMicroInstructionIcon);
  Core().ProgramChanged(p) = kTrue;
  driver_.ExpectMessage("Unable to save " + root_ + "/progs/a/Korvexdll.log\r" +
                            EngineWrites("log", "korvexdll.log", "Korvexdll.log") +
                            "\rSave the program under a name under which it can run (Tools > "
                            "Save program as).",
                        MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  EXPECT_EQ(SaveProgram(p), 1);
  EXPECT_EQ(Text("progs/a/Korvexdll.log"), stored);
  EXPECT_NE(Core().ProgramChanged(p), kFalse);
}

// A program an entry calls, stored in the caller's folder under a name the
// run deletes: every run there would delete it (and write the entry's link
// in its place), whichever program runs. A run elsewhere leaves it alone.
TEST_F(ProgramFileRunsTest, NoRunDeletesTheFileOfAProgramItMayCall) {
  const std::string helper = ProgramText("progs/helper.mp", {"@Rotate.MI"});
  Write("progs/helper.mp", helper);
  driver_.ExpectFileDialog(false, "Add Quantum Program", root_ + "/progs/helper.mp");
  AddProgramCallMI();
  ASSERT_EQ(Core().MITable(Core().MICount).Name, "helper.MP");
  Write("progs/main.tsp", ProgramText("progs/main.tsp", {"@Initialize.MI", "@helper.MP"}));
  Write("progs/other/main.tsp",
        ProgramText("progs/other/main.tsp", {"@Initialize.MI", "@helper.MP"}));
  ChooseToOpen("progs/main.tsp");
  ChooseToOpen("progs/other/main.tsp");
  const int here = SlotOf("progs/main.tsp");
  const int elsewhere = SlotOf("progs/other/main.tsp");

  const Files before = AllFiles();
  driver_.ExpectMessage("The program " + root_ + "/progs/helper.mp called by the step helper " +
                            "would be lost by this run.\r" + RunDeletes(".MP", "helper.mp") +
                            "\rRename or move the program " + root_ +
                            "/progs/helper.mp and add it again (Add Quantum Program)." +
                            kNotStarted,
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(here, kRunMode);
  EXPECT_EQ(AllFiles(), before);

  RunProgram(elsewhere, kRunMode);
  EXPECT_EQ(Window(elsewhere).header, "Program has finished");
  EXPECT_EQ(Text("progs/helper.mp"), helper);
}

// A program file rewritten by another tool while its window is open and
// unchanged: Start and Step run nothing and say so; opened again, the
// program runs what its file holds.
TEST_F(ProgramFileRunsTest, AProgramWhoseFileNoLongerHoldsTheStepsShownIsNotRun) {
  const int p = OpenStored("progs/p.tsp");
  ASSERT_NE(p, 0);
  const std::string rewritten =
      ProgramText("progs/p.tsp", {"@Initialize.MI", "@Couple.MI", "!BREAKPOINT", "@Rotate.MI"});
  Write("progs/p.tsp", rewritten);
  const Files before = AllFiles();
  for (const int mode : {kRunMode, kStepMode}) {
    driver_.ExpectMessage(
        "The quantum program " + root_ +
            "/progs/p.tsp no longer holds the steps its window shows: its file was changed after "
            "it was opened.\rOpen the program again to run what its file holds, or save it (Tools "
            "> Save program) to run what its window shows." +
            kNotStarted,
        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, mode);
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(calls_.Count(), 0);
  }
  // A breakpoint of its own or a remark is no other step.
  Write("progs/p.tsp", ProgramText("progs/p.tsp", {"@Initialize.MI ! one", "!BREAKPOINT", "# note",
                                                   "@Rotate.MI"}));
  RunProgram(p, kRunMode);
  EXPECT_EQ(Window(p).header, "Program has finished");

  Write("progs/p.tsp", rewritten);
  Close(p);
  ChooseToOpen("progs/p.tsp");
  const int again = SlotOf("progs/p.tsp");
  EXPECT_EQ(Items(again), (Strings{"Start", "Initialize", "Couple", "Breakpoint", "Rotate"}));
  RunProgram(again, kRunMode);
  EXPECT_EQ(Window(again).header, "Program halted");
}

}  // namespace
}  // namespace tarsel
