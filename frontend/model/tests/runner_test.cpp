#include "runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_binding.h"
#include "run_controls.h"
#include "runner_fixture.h"

namespace tarsel {
namespace {

using testing::RunnerFixture;

const std::vector<std::string> kStandardProgram = {"@Initialize.MI", "@Rotate.MI", "!BREAKPOINT",
                                                   "@Couple.MI"};

class RunnerTest : public RunnerFixture {
 protected:
  void SetUp() override {
    RunnerFixture::SetUp();
    AddStandardSet();
    WriteSet();
  }

  // The qubit values after each item of the standard program, from the
  // engine called directly in the prepared program directory.
  std::vector<std::vector<double>> DirectRunZ() {
    std::vector<std::vector<double>> out;
    int32_t status = 0, more = 0, step_mode = 1, no_output = 1, operation = -1;
    int32_t pause[4] = {0, 0, 0, 0};
    double x[32] = {}, y[32] = {}, z[32] = {};
    std::string name = "run.tsp";
    name.resize(32, ' ');
    for (int call = 0; call < 10; ++call) {
      engine::korvexdll()(&status, &more, &step_mode, &no_output, &operation, x, y, z, pause,
                          name.c_str(), 32);
      EXPECT_EQ(status, 0);
      if (more == 0)
        break;
      out.push_back({z[0], z[1]});
    }
    return out;
  }
};

TEST_F(RunnerTest, RunsToTheBreakpointThenOnToTheEnd) {
  const int p = OpenProgram("run.tsp", kStandardProgram);
  testing::RecordingProgramView& w = Window(p);

  RunProgram(p, kRunMode);
  EXPECT_EQ(w.header, "Program halted");
  EXPECT_EQ(w.Marked(), 4);  // the breakpoint
  EXPECT_EQ(Core().RunningProgram, p);
  EXPECT_EQ(Core().ProgramCounter(p), 4);
  EXPECT_EQ(calls_.commands, (std::vector<int32_t>{-1, 1}));
  EXPECT_TRUE(w.Button(5).enabled);
  EXPECT_TRUE(w.Button(6).enabled);
  EXPECT_FALSE(w.Button(4).enabled);
  EXPECT_EQ(w.Button(7).image, 11);
  EXPECT_FALSE(views_.controls.editing);
  EXPECT_TRUE(views_.controls.run_menus);
  // The program directory holds the copies the engine read, and its log.
  EXPECT_TRUE(Exists("progs/Initialize.mi"));
  EXPECT_TRUE(Exists("progs/Couple.MI"));
  EXPECT_TRUE(Exists("progs/korvexdll.log"));
  EXPECT_GT(Core().QubitZ(p, 1), 0.01);  // the rotation turned qubit 1
  EXPECT_EQ(Core().QubitZ(p, 2), Core().HistoryZ(3, 2));

  RunProgram(p, kRunMode);
  EXPECT_EQ(w.header, "Program has finished");
  EXPECT_EQ(w.Marked(), 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(p), -1);
  EXPECT_EQ(Core().EngineCommand(p), -1);
  EXPECT_EQ(calls_.Count(), 4);  // Couple and the end of the program
  EXPECT_FALSE(w.Button(7).enabled);
  EXPECT_EQ(w.Button(7).image, 8);
  EXPECT_EQ(w.Button(7).tool_tip, "Delete");
  EXPECT_TRUE(w.Button(4).enabled);
  EXPECT_TRUE(views_.controls.editing);
  const std::vector<double> last = {Core().QubitZ(p, 1), Core().QubitZ(p, 2)};

  // The values shown and stored are the engine's own, item by item.
  const auto direct = DirectRunZ();
  ASSERT_EQ(direct.size(), 3u);
  EXPECT_EQ(Core().HistoryZ(2, 1), direct[0][0]);
  EXPECT_EQ(Core().HistoryZ(3, 1), direct[1][0]);
  EXPECT_EQ(Core().HistoryZ(5, 2), direct[2][1]);
  EXPECT_EQ(last, direct[2]);
}

// The step history holds items 1 to 1000. A halt beyond it runs and draws
// as usual; step back there cannot show stored values and says so instead
// of moving the mark.
TEST_F(RunnerTest, BeyondTheStepHistoryAHaltWorksAndStepBackSaysWhyItCannot) {
  std::vector<std::string> lines = {"@Initialize.MI"};
  lines.insert(lines.end(), 999, "@Rotate.MI");  // items 3 to 1001
  lines.push_back("!BREAKPOINT");                // item 1002
  lines.push_back("@Couple.MI");
  const int p = OpenProgram("long.tsp", lines);
  testing::RecordingProgramView& w = Window(p);

  RunProgram(p, kRunMode);
  ASSERT_EQ(w.header, "Program halted");
  ASSERT_EQ(Core().ProgramCounter(p), 1002);
  EXPECT_EQ(w.Marked(), 1002);
  EXPECT_EQ(calls_.Count(), 1000);

  driver_.ExpectMessage("The step history holds 1000 items: unable to step back after item 1000.",
                        MsgIcon::Information, MsgButtons::OkOnly, MsgResult::Ok);
  StepBack(p);
  EXPECT_EQ(w.Marked(), 1002);
  EXPECT_EQ(Core().ProgramCounter(p), 1002);

  RunProgram(p, kRunMode);  // on past the breakpoint to the end
  EXPECT_EQ(w.header, "Program has finished");
  EXPECT_EQ(Core().RunningProgram, -1);
}

TEST_F(RunnerTest, StepThroughThreeItemsTakesFourSteps) {
  const int p = OpenProgram("run.tsp", kStandardProgram);
  testing::RecordingProgramView& w = Window(p);
  const int expected_mark[] = {2, 3, 5};
  for (int step = 0; step < 3; ++step) {
    RunProgram(p, kStepMode);
    EXPECT_EQ(w.header, "Program halted") << step;
    EXPECT_EQ(w.Marked(), expected_mark[step]) << step;
    EXPECT_EQ(calls_.Count(), step + 1);
  }
  RunProgram(p, kStepMode);
  EXPECT_EQ(w.header, "Program has finished");
  EXPECT_EQ(w.Marked(), 0);
  EXPECT_EQ(calls_.Count(), 4);
}

TEST_F(RunnerTest, BackAndTheReplayMakeNoEngineCalls) {
  const int p = OpenProgram("run.tsp", kStandardProgram);
  testing::RecordingProgramView& w = Window(p);
  RunProgram(p, kRunMode);
  ASSERT_EQ(w.Marked(), 4);
  const double after_rotate = Core().HistoryZ(3, 1);
  const double after_initialize = Core().HistoryZ(2, 1);
  ASSERT_NE(after_rotate, after_initialize);

  StepBack(p);  // from the breakpoint to the item before it, same values
  EXPECT_EQ(w.Marked(), 3);
  EXPECT_EQ(Core().QubitZ(p, 1), after_rotate);
  StepBack(p);
  EXPECT_EQ(w.Marked(), 2);
  EXPECT_EQ(Core().QubitZ(p, 1), after_initialize);
  StepBack(p);  // never below item 2
  EXPECT_EQ(w.Marked(), 2);
  const std::size_t draws = w.draws.size();
  EXPECT_EQ(calls_.Count(), 2);

  RunProgram(p, kStepMode);  // replays Rotate from the history
  EXPECT_EQ(w.Marked(), 3);
  EXPECT_EQ(Core().QubitZ(p, 1), after_rotate);
  EXPECT_GT(w.draws.size(), draws);
  EXPECT_EQ(calls_.Count(), 2);

  RunProgram(p, kRunMode);  // passes the breakpoint, the engine goes on with Couple
  EXPECT_EQ(w.header, "Program has finished");
  EXPECT_EQ(calls_.commands, (std::vector<int32_t>{-1, 1, 2, 3}));
}

// Save As and the set chooser, used while a run is halted, move the current
// directory; the run goes on with the files of its own directory.
TEST_F(RunnerTest, AHaltedRunGoesOnInItsOwnDirectoryWhereverTheCurrentDirectoryMoved) {
  const int p = OpenProgram("run.tsp", kStandardProgram);
  testing::RecordingProgramView& w = Window(p);
  RunProgram(p, kRunMode);
  RunProgram(p, kRunMode);
  ASSERT_EQ(w.header, "Program has finished");
  const std::vector<double> undisturbed = {Core().QubitZ(p, 1), Core().QubitZ(p, 2)};
  for (const std::string& elsewhere : {Core().DataRoot, Core().DataRoot + "MI/"}) {
    SCOPED_TRACE(elsewhere);
    RunProgram(p, kRunMode);
    ASSERT_EQ(w.header, "Program halted");
    std::filesystem::current_path(elsewhere);
    RunProgram(p, kRunMode);
    EXPECT_EQ(w.header, "Program has finished");
    EXPECT_EQ((std::vector<double>{Core().QubitZ(p, 1), Core().QubitZ(p, 2)}), undisturbed);
  }
}

// The run's folder renamed during a halt: the engine would write its result
// files into whatever directory is current, so it is not called again; the
// run ends with a message and the current directory gains nothing.
TEST_F(RunnerTest, AHaltedRunWhoseFolderIsGoneEndsWithoutWritingElsewhere) {
  const int p = OpenProgram("run.tsp", kStandardProgram);
  testing::RecordingProgramView& w = Window(p);
  RunProgram(p, kRunMode);
  ASSERT_EQ(w.header, "Program halted");
  const std::string run_dir = std::filesystem::current_path().string();
  std::filesystem::rename(root_ + "/progs", root_ + "/moved");
  const std::string elsewhere = root_ + "/elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::current_path(elsewhere);
  const std::size_t calls_before = calls_.Count();
  driver_.ExpectMessage("The folder of the run, " + run_dir +
                            ", cannot be entered any more: the engine writes its files there.\r"
                            "The quantum program is stopped.",
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(driver_.Pending(), 0u);
  EXPECT_EQ(w.header, "Program has finished");
  EXPECT_EQ(Core().RunningProgram, -1);
  ASSERT_EQ(calls_.Count(), calls_before + 1);
  EXPECT_EQ(calls_.commands.back(), -2);  // the clean-up call alone
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST_F(RunnerTest, StopWhilePausedInsideAnItemResetsAndTheNextStartIsFresh) {
  Core().ShowSteps = 2;
  const int p = OpenProgram("run.tsp", kStandardProgram);
  testing::RecordingProgramView& w = Window(p);
  // Initialize returns twice (its step, its end); Stop at Rotate's second return.
  w.on_draw = [p](int draw) {
    if (draw == 4)
      testing::InNextEventPass([p] { ResetProgram(p); });
  };
  RunProgram(p, kRunMode);
  EXPECT_EQ(w.header, "Program reset");
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(p), -1);
  EXPECT_EQ(Core().EngineCommand(p), -1);
  EXPECT_EQ(Core().ProgramQubits(p), 0);
  EXPECT_EQ(Core().HistoryValid(3), kFalse);  // nothing of Rotate reached the history
  EXPECT_EQ(w.Marked(), 0);
  EXPECT_EQ(w.draws.size(), 5u);  // the reset's own redraw follows the fourth
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Core().PauseControl(k), 0);
  EXPECT_EQ(calls_.commands.back(), -2);
  const int calls_before = calls_.Count();

  w.on_draw = nullptr;
  RunProgram(p, kRunMode);
  EXPECT_EQ(calls_.commands[static_cast<std::size_t>(calls_before)], -1);  // a start command
  EXPECT_EQ(w.header, "Program halted");
  EXPECT_EQ(w.Marked(), 4);
}

TEST_F(RunnerTest, AnotherWindowsStartIsRefusedDuringARunAndAtAHalt) {
  const int p = OpenProgram("run.tsp", kStandardProgram);
  const int q = OpenProgram("other.tsp", {"@Initialize.MI"});
  const char* refusal = "Another quantum program is currently running,\runable to start program!";
  driver_.ExpectMessage(refusal, MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  Window(p).on_draw = [q](int draw) {
    if (draw == 1)
      testing::InNextEventPass([q] { RunProgram(q, kRunMode); });
  };
  RunProgram(p, kRunMode);
  EXPECT_EQ(Window(p).Marked(), 4);
  EXPECT_EQ(calls_.Count(), 2);

  driver_.ExpectMessage(refusal, MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(q, kStepMode);
  EXPECT_EQ(Core().RunningProgram, p);
  EXPECT_EQ(Core().ProgramCounter(q), -1);
  EXPECT_EQ(Window(q).Marked(), 0);
  EXPECT_EQ(calls_.Count(), 2);
  EXPECT_EQ(driver_.Pending(), 0u);
}

TEST_F(RunnerTest, AStartInTheFirstEventPassOfAFreshStartIsRefused) {
  const int p = OpenProgram("run.tsp", kStandardProgram);
  const int q = OpenProgram("other.tsp", {"@Initialize.MI"});
  driver_.ExpectMessage("Another quantum program is currently running,\runable to start program!",
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  // Posted before the run: it runs in the pass that disables the editing.
  testing::InNextEventPass([q] { RunProgram(q, kRunMode); });
  RunProgram(p, kRunMode);
  EXPECT_EQ(Window(p).Marked(), 4);
  EXPECT_EQ(Core().ProgramCounter(q), -1);
  EXPECT_EQ(calls_.Count(), 2);
}

TEST_F(RunnerTest, AProgramWithOnlyItsStartItemFinishesAtOnce) {
  const int p = OpenProgram("empty.tsp", {});
  RunProgram(p, kRunMode);
  EXPECT_EQ(Window(p).header, "Program has finished");
  EXPECT_EQ(calls_.commands, (std::vector<int32_t>{-1}));
}

TEST_F(RunnerTest, AClosedWindowInTheMiddleOfARunResetsTheRun) {
  Core().ShowSteps = 2;
  const int p = OpenProgram("run.tsp", kStandardProgram);
  Window(p).on_draw = [this, p](int draw) {
    if (draw == 3)
      testing::InNextEventPass([this, p] { views_.Destroy(p); });
  };
  RunProgram(p, kRunMode);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(p), -1);
  EXPECT_EQ(calls_.commands.back(), -2);
}

TEST_F(RunnerTest, ResetLeavesAProgramThatHoldsTheEngineAlone) {
  const int p = OpenProgram("run.tsp", kStandardProgram);
  const int q = OpenProgram("other.tsp", {"@Initialize.MI"});
  RunProgram(p, kRunMode);
  ASSERT_EQ(Core().RunningProgram, p);
  ResetProgram(q);
  EXPECT_EQ(Core().RunningProgram, p);
  EXPECT_EQ(Window(p).Marked(), 4);
  EXPECT_EQ(calls_.Count(), 2);

  ResetProgram(p);
  EXPECT_EQ(Window(p).header, "Program reset");
  EXPECT_TRUE(Window(p).Button(4).enabled);
  EXPECT_EQ(Window(p).Button(7).tool_tip, "Delete");
  EXPECT_EQ(calls_.commands.back(), -2);
  driver_.ExpectMessage("Cannot step back, start this Quantum Program and try again",
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  StepBack(p);
}

TEST_F(RunnerTest, AnEngineThatCannotBeLoadedIsReportedOnceAndNothingStarts) {
  const std::string bin = LibraryDirectory();
  engine::korvexdll().Unbind();
  SetLibraryDirectory(root_ + "/nowhere");
  // The application's handler would show a second box: it is not called.
  std::vector<BindingFailure> handled;
  SetBindingFailureHandler([&](const BindingFailure& f) { handled.push_back(f); });
  const int p = OpenProgram("run.tsp", kStandardProgram);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    driver_.ExpectMessage("The simulation engine (korvexdll in libkorvex.so) cannot be loaded.\r" +
                              root_ +
                              "/nowhere/libkorvex.so: cannot open shared object file: No such "
                              "file or directory\r"
                              "The quantum program is stopped.",
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
  }
  SetBindingFailureHandler(nullptr);
  EXPECT_TRUE(handled.empty());
  SetLibraryDirectory(bin);
  engine::korvexdll().Unbind();
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(p), -1);
  EXPECT_EQ(Window(p).header, "Program ready");
  EXPECT_EQ(calls_.Count(), 0);
  RunProgram(p, kRunMode);  // bound again once it can be found
  EXPECT_EQ(Window(p).Marked(), 4);
}

// An engine library cut short is refused with the reason, and nothing starts.
// The run happens in a child process: an engine that slipped through would
// kill it with SIGBUS, which fails the test instead of the test program.
TEST_F(RunnerTest, AnEngineLibraryCutShortIsReportedAndNothingStarts) {
  const std::string bin = LibraryDirectory();
  const std::string cut = root_ + "/cut";
  std::filesystem::create_directories(cut);
  std::filesystem::copy_file(bin + "/libkorvex.so", cut + "/libkorvex.so");
  const uintmax_t full = std::filesystem::file_size(cut + "/libkorvex.so");
  std::filesystem::resize_file(cut + "/libkorvex.so", full / 2);
  const int p = OpenProgram("run.tsp", kStandardProgram);
  const pid_t child = fork();
  if (child == 0) {
    engine::korvexdll().Unbind();
    SetLibraryDirectory(cut);
    driver_.ExpectMessage("The simulation engine (korvexdll in libkorvex.so) cannot be loaded.\r" +
                              cut + "/libkorvex.so: the file is incomplete: it holds " +
                              std::to_string(full / 2) + " bytes where its headers need " +
                              std::to_string(full) + ".\rThe quantum program is stopped.",
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    const bool as_expected = !HasFailure() && driver_.Pending() == 0 &&
                             Core().RunningProgram == -1 && calls_.Count() == 0;
    _exit(as_expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above";
}

}  // namespace
}  // namespace tarsel
