// The program window's Run, Step, Back and Stop buttons against the real
// engine: the list's marks, the toolbar and the qubit panel follow the run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_binding.h"
#include "event_pass.h"
#include "keys.h"
#include "mi_file.h"
#include "mi_sets.h"
#include "program_messages.h"
#include "program_window_fixture.h"
#include "run_controls.h"
#include "runnable_mi.h"
#include "runner.h"
#include "twips.h"
#include "window_openers.h"

namespace tarsel::testing {
namespace {

class CallCounter : public engine::KorvexObserver {
 public:
  CallCounter() : previous_(engine::SetKorvexObserver(this)) {}
  ~CallCounter() override { engine::SetKorvexObserver(previous_); }
  CallCounter(const CallCounter&) = delete;
  CallCounter& operator=(const CallCounter&) = delete;
  void BeforeCall(const engine::KorvexCall&) override { ++calls; }
  void AfterCall(const engine::KorvexCall&) override {}
  int calls = 0;

 private:
  engine::KorvexObserver* previous_;
};

class ProgramWindowRunTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    TarselCore& core = Core();
    core.MISetDir = DataRoot() + "MI/runtest/";
    core.QubitCount = 2;
    core.NoOutputFiles = 1;
    AddMI("Initialize.mi");
    MIRecord& rotate = AddMI("Rotate.mi");
    rotate.Field(1, kHx0) = 2.0;
    rotate.FieldSteps = 3;
    MIRecord& couple = AddMI("Couple.MI");
    couple.J(1, 2, 0) = 1.0;
    couple.Field(2, kHy0) = 1.0;
    couple.FieldSteps = 2;
    WriteDataFile("MI/runtest/qubits.dat", "2\r\n");
    ASSERT_EQ(WriteAllMIFiles(), 0);
    WriteDataFile("progs/run.tsp",
                  "!Quantum program progs/run.tsp\r\n@Initialize.MI\r\n@Rotate.MI\r\n"
                  "!BREAKPOINT\r\n@Couple.MI\r\n");
    OpenQuantumProgram("progs/run.tsp");
    window_ = ExistingProgramWindow(1);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (Core().RunningProgram > 0)
      ResetProgram(Core().RunningProgram);
    ProgramWindowTest::TearDown();
  }

  MIRecord& AddMI(const std::string& name) { return testing::AddRunnableMI(name); }

  void Click(int button) { Click(*window_, button); }
  static void Click(DefaultPG& window, int button) { window.Toolbar1().Action(button)->trigger(); }

  int Marked() const { return Marked(*window_); }
  static int Marked(const DefaultPG& window) {
    for (int i = 1; i <= window.ItemCount(); ++i) {
      if (window.ItemSmallIcon(i) == kCurrentStepImage)
        return i;
    }
    return 0;
  }

  // The panel shows the slot's values, colour for colour, with their tips.
  void ExpectPanelShowsValues() {
    for (int q = 1; q <= 2; ++q) {
      const QubitPicture* picture = window_->Panel().Qubit(q);
      ASSERT_TRUE(picture->isVisible()) << q;
      const QubitValues v{Core().QubitX(1, q), Core().QubitY(1, q), Core().QubitZ(1, q)};
      EXPECT_EQ(picture->BandColor(0), ValueColor(v.x)) << q;
      EXPECT_EQ(picture->BandColor(1), ValueColor(v.y)) << q;
      EXPECT_EQ(picture->BandColor(2), ValueColor(v.z)) << q;
      EXPECT_EQ(picture->toolTip(), QubitToolTip(v)) << q;
    }
    EXPECT_FALSE(window_->Panel().Qubit(3)->isVisible());
  }

  DefaultPG* window_ = nullptr;
  CallCounter counter_;
};

TEST_F(ProgramWindowRunTest, RunHaltsStepsBackReplaysAndStops) {
  Click(kRunButton);
  EXPECT_EQ(window_->PG().ColumnHeaderText(), "Program halted");
  EXPECT_EQ(Marked(), 4) << "the breakpoint";
  EXPECT_FALSE(window_->Toolbar1().Enabled(kRunButton));
  EXPECT_TRUE(window_->Toolbar1().Enabled(kStepButton));
  EXPECT_TRUE(window_->Toolbar1().Enabled(kBackButton));
  EXPECT_EQ(window_->Toolbar1().ToolTip(kRemoveButton), "Stop");
  EXPECT_EQ(window_->Toolbar1()
                .widgetForAction(window_->Toolbar1().Action(kRemoveButton))
                ->accessibleName(),
            "Stop");
  EXPECT_GT(Core().QubitZ(1, 1), 0.01) << "the rotation turned qubit 1";
  EXPECT_EQ(window_->PG().height(), twips::ToPixels(window_->Height() - 1845));
  ExpectPanelShowsValues();
  const int calls_at_halt = counter_.calls;

  Click(kBackButton);
  Click(kBackButton);
  EXPECT_EQ(Marked(), 2);
  EXPECT_EQ(Core().QubitZ(1, 1), Core().HistoryZ(2, 1));
  ExpectPanelShowsValues();
  Click(kStepButton);
  EXPECT_EQ(Marked(), 3);
  ExpectPanelShowsValues();
  EXPECT_EQ(counter_.calls, calls_at_halt) << "Back and the replay make no engine call";

  Click(kRemoveButton);  // Stop
  EXPECT_EQ(window_->PG().ColumnHeaderText(), "Program reset");
  EXPECT_EQ(Marked(), 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_FALSE(window_->Panel().Qubit(1)->isVisible()) << "the reset empties the panel";
  EXPECT_EQ(window_->PG().height(), twips::ToPixels(window_->Height() - 825));
  EXPECT_EQ(window_->Toolbar1().ToolTip(kRemoveButton), "Delete");
  EXPECT_EQ(window_->ItemCount(), 5) << "Stop removes no item";

  Click(kRunButton);
  EXPECT_EQ(window_->PG().ColumnHeaderText(), "Program halted");
  EXPECT_EQ(Marked(), 4);
  Click(kRunButton);  // disabled at a halt: the window's Step continues
  EXPECT_EQ(Marked(), 4);
  Click(kStepButton);
  EXPECT_EQ(Marked(), 5);
  Click(kStepButton);
  EXPECT_EQ(window_->PG().ColumnHeaderText(), "Program has finished");
  EXPECT_EQ(Marked(), 0);
  ExpectPanelShowsValues();
  EXPECT_TRUE(window_->Toolbar1().Enabled(kRunButton));
  EXPECT_FALSE(window_->Toolbar1().Enabled(kRemoveButton));
}

// A step whose name is no UTF-8 (a program from a system with an 8-bit code
// page) shows with a replacement character, yet Start names the file its line
// names: the set file the opening left out for its name, and why.
TEST_F(ProgramWindowRunTest, AStepShownChangedIsRefusedNamingTheLeftOutFileItsLineNames) {
  const std::string set_dir = Core().MISetDir;
  WriteDataFile("MI/runtest/Drehung_\xE4.mi", ReadDataFile("MI/runtest/Rotate.mi"));
  const std::string why = "its name is not valid UTF-8, so no window can show it as it is";
  Openers().select_set = [set_dir] { Core().MISetDir = set_dir; };
  driver_->ExpectMessage("These files of " + set_dir + " could not be read:\rDrehung_\xE4.mi (" +
                             why + ")\rThey are not in the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenMISet();
  Openers() = WindowOpeners{};
  WriteDataFile("progs/dreh.tsp",
                "!Quantum program progs/dreh.tsp\r\n@Initialize.MI\r\n@Drehung_\xE4.MI\r\n");
  OpenQuantumProgram("progs/dreh.tsp");
  DefaultPG* window = ExistingProgramWindow(2);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ItemText(3), "Drehung_\xEF\xBF\xBD");
  driver_->ExpectMessage("The file " + set_dir +
                             "Drehung_\xE4.mi of the MI set was left out when the set was "
                             "opened: " +
                             why +
                             ".\rRename the file and open the set again.\rThe quantum program "
                             "is not started.",
                         MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  window->Toolbar1().Action(kRunButton)->trigger();
  EXPECT_EQ(counter_.calls, 0);
  EXPECT_EQ(Core().RunningProgram, -1);
}

TEST_F(ProgramWindowRunTest, TheHaltedProgramsWindowRefusesToCloseAndEditsBeep) {
  Click(kStepButton);
  ASSERT_EQ(Core().RunningProgram, 1);
  window_->PG().SetSelectedIndex(3);
  emit window_->PG().DblClick();  // no editor hook: nothing happens
  int key = key::kDelete;
  emit window_->PG().KeyDown(key, 0);
  EXPECT_EQ(key, 0) << "the key is taken and ignored";
  EXPECT_EQ(window_->ItemCount(), 5);
  driver_->ExpectMessage("Cannot close when program is still running", MsgIcon::Critical,
                         MsgButtons::OkOnly, MsgResult::Ok);
  EXPECT_FALSE(window_->close());
  Click(kBackButton);
  EXPECT_EQ(Marked(), 2);
}

// Button 7 is Stop in every run, not only in the first: the end of a run
// turns it off, and each later run and each reset turn it on again.
TEST_F(ProgramWindowRunTest, StopIsLiveInEveryRunAndRemoveIsLiveAfterAReset) {
  Click(kRunButton);
  Click(kStepButton);
  Click(kStepButton);
  ASSERT_EQ(window_->PG().ColumnHeaderText().toStdString(), "Program has finished");
  EXPECT_FALSE(window_->Toolbar1().Enabled(kRemoveButton)) << "off at the end of a run";

  // The second run: Stop is pressed in the first event pass in which the
  // header says it runs.
  struct Seen {
    bool enabled = false;
    std::string tool_tip;
    int image = 0;
  } seen;
  int passes = 0;
  std::function<void()> press_stop_while_running = [&] {
    if (window_->PG().ColumnHeaderText() != "Program is running") {
      if (++passes < 1000)
        InNextEventPass(press_stop_while_running);
      return;
    }
    seen = {window_->Toolbar1().Enabled(kRemoveButton),
            window_->Toolbar1().ToolTip(kRemoveButton).toStdString(),
            window_->Toolbar1().Image(kRemoveButton)};
    Click(kRemoveButton);
  };
  InNextEventPass(press_stop_while_running);
  Click(kRunButton);
  EXPECT_TRUE(seen.enabled);
  EXPECT_EQ(seen.tool_tip, "Stop");
  EXPECT_EQ(seen.image, kStopImage);
  EXPECT_EQ(window_->PG().ColumnHeaderText().toStdString(), "Program reset");
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Marked(), 0);

  // The third run halts; Stop there resets too.
  Click(kRunButton);
  ASSERT_EQ(window_->PG().ColumnHeaderText().toStdString(), "Program halted");
  EXPECT_TRUE(window_->Toolbar1().Enabled(kRemoveButton));
  EXPECT_EQ(window_->Toolbar1().ToolTip(kRemoveButton).toStdString(), "Stop");
  Click(kRemoveButton);
  EXPECT_EQ(window_->PG().ColumnHeaderText().toStdString(), "Program reset");
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(window_->ItemCount(), 5) << "Stop removes no item";

  // After the reset the button removes the selected item, as at the start.
  EXPECT_TRUE(window_->Toolbar1().Enabled(kRemoveButton));
  EXPECT_EQ(window_->Toolbar1().Image(kRemoveButton), kRemoveImage);
  EXPECT_EQ(window_->Toolbar1().ToolTip(kRemoveButton).toStdString(), "Delete");
  window_->PG().SetSelectedIndex(4);
  Click(kRemoveButton);
  EXPECT_EQ(window_->ItemCount(), 4);
  EXPECT_EQ(window_->ItemText(4), "Couple");
}

// Item indices beyond 16 bits: 65,535 must not read as -1, the counter of a
// program that is not running, nor 32,768 as a negative index. A program file
// of any length runs to its end, halts and steps there like a short one.
TEST_F(ProgramWindowRunTest, AProgramOfMoreThan65535ItemsHaltsStepsAndRunsToItsEnd) {
  constexpr int kBreakpoint = 66000;
  constexpr int kItems = 70001;  // the start item and 70,000 more
  std::string text = "!Quantum program progs/long.tsp\r\n@Initialize.MI\r\n";
  for (int i = 3; i <= kItems; ++i)
    text += i == kBreakpoint ? "!BREAKPOINT\r\n" : "@Rotate.MI\r\n";
  WriteDataFile("progs/long.tsp", text);
  OpenQuantumProgram("progs/long.tsp");
  DefaultPG* found = ExistingProgramWindow(2);
  ASSERT_NE(found, nullptr);
  DefaultPG& long_window = *found;
  ASSERT_EQ(long_window.ItemCount(), kItems);

  Click(long_window, kRunButton);
  ASSERT_EQ(long_window.PG().ColumnHeaderText().toStdString(), "Program halted");
  EXPECT_EQ(Core().ProgramCounter(2), kBreakpoint);
  EXPECT_EQ(Marked(long_window), kBreakpoint);
  EXPECT_EQ(counter_.calls, kBreakpoint - 2);
  EXPECT_EQ(Core().EngineCommand(2), kBreakpoint - 2) << "the engine's count of executed items";

  Click(long_window, kStepButton);
  EXPECT_EQ(long_window.PG().ColumnHeaderText().toStdString(), "Program halted");
  EXPECT_EQ(Marked(long_window), kBreakpoint + 1);
  EXPECT_EQ(counter_.calls, kBreakpoint - 1);
  driver_->ExpectMessage(messages::kHistoryLimit, MsgIcon::Information, MsgButtons::OkOnly,
                         MsgResult::Ok);
  Click(long_window, kBackButton);
  EXPECT_EQ(Marked(long_window), kBreakpoint + 1);

  Click(long_window, kStepButton);
  EXPECT_EQ(Marked(long_window), kBreakpoint + 2);
  RunProgram(2, kRunMode);  // as Tools > Start goes on from a halt
  EXPECT_EQ(long_window.PG().ColumnHeaderText().toStdString(), "Program has finished");
  EXPECT_EQ(Marked(long_window), 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(2), -1);
  EXPECT_EQ(counter_.calls, kItems - 1);  // every step and the end of the program

  Click(kRunButton);  // the other program starts: nothing holds the engine
  EXPECT_EQ(window_->PG().ColumnHeaderText().toStdString(), "Program halted");
  EXPECT_EQ(Marked(), 4);
}

}  // namespace
}  // namespace tarsel::testing
