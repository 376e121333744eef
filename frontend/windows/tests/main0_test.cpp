// The main window: start-up with and without graphics, the Settings items,
// the active-program rule, the arrangement and the closing questions.
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <filesystem>

#include "dialogs/get_dir_name.h"
#include "main0/arrange_windows.h"
#include "main0/main0.h"
#include "mi_list/mi_list.h"
#include "tarsel_core.h"
#include "twips.h"
#include "win32.h"
#include "window_fixture.h"

namespace tarsel {
namespace {

using testing::WindowTest;

// Each test builds its own Main0 through Start, which scripts the graphics verdict and accepts the
// set chooser. The tests then drive menus, hooks and core state directly. Hooks on Main0 and the
// win32 document opener stand in for program windows, runs, saves and the help viewer, so the
// tests can record what the window asks of them. The driver answers every message in the order it
// is queued, so each expectation is queued before the step that shows it. The ArrangeSpots and
// border-allowance tests need no window.
class Main0Test : public WindowTest {
 protected:
  // Starts the application choosing the shipped set; without graphics the
  // probe answers as it does offscreen.
  void Start(bool graphics) {
    Start(graphics ? GraphicsVerdict::kWorks : GraphicsVerdict::kNoDisplay);
  }
  // The verdict lambda is what the window's probe returns, and the quit hook counts requests to
  // end the application in quits_. Calling Start again replaces the previous main window.
  void Start(GraphicsVerdict verdict) {
    main_ = std::make_unique<Main0>(
        Main0Options{DataRoot(), [verdict] { return verdict; }, [this] { ++quits_; }});
    driver_->ExpectDialog("SelectMI",
                          [](QDialog& dialog) { static_cast<SelectMI&>(dialog).ClickOk(); });
    main_->Load();
  }
  // Captions of the visible Settings items ("-" for separators).
  std::vector<std::string> VisibleSettings() const {
    std::vector<std::string> items;
    // Only visible actions are kept, so items hidden without graphics drop out and the two runs
    // can be compared as plain lists.
    for (QAction* action : main_->Actions().MenuSettings->actions()) {
      if (action->isVisible())
        items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return items;
  }
  void TearDown() override {
    // The main window is destroyed before the base fixture's teardown runs.
    main_.reset();
    WindowTest::TearDown();
  }
  std::unique_ptr<Main0> main_;
  int quits_ = 0;
};

TEST_F(Main0Test, StartUpWithoutGraphicsShowsTwoSettingsItemsAndOpensTheChosenSet) {
  Start(false);
  EXPECT_EQ(main_->windowTitle(), "Tarsel");
  EXPECT_EQ(VisibleSettings(),
            (std::vector<std::string>{"&Create output files", "Animate &qubits"}));
  const TarselCore& core = Core();
  // Without graphics the size index is 0 and size 3 has no twips value; with graphics, in the next
  // test, the index is 1 and sizes run from 750 to 3000.
  EXPECT_EQ(core.QubitSizeIndex, 0);
  EXPECT_EQ(core.QubitSizeTwips(3), 0);
  EXPECT_EQ(core.RunningProgram, -1);
  EXPECT_EQ(core.NoOutputFiles, 1);
  EXPECT_EQ(core.ClipText, "0");
  EXPECT_EQ(core.InitPending, kFalse);
  // Column order maps slot 3 to 9 but leaves slot 11 in place, so both a moved and an unmoved
  // entry are checked.
  EXPECT_EQ(core.FieldColumnOrder(3), 9);
  EXPECT_EQ(core.FieldColumnOrder(11), 11);
  EXPECT_EQ(core.MISetDir, DataRoot() + "MI/default/");
  EXPECT_EQ(main_->MIListWindow()->windowTitle(), "Set: default");
  EXPECT_GE(main_->MIListWindow()->Micro()->Count(), 2);
  EXPECT_EQ(main_->MIListWindow()->Micro()->Text(1), "Breakpoint");
  EXPECT_EQ(Views().controls, main_.get());
}

TEST_F(Main0Test, StartUpWithGraphicsShowsElevenSettingsItemsWithTheirTicks) {
  Start(true);
  EXPECT_EQ(VisibleSettings(),
            (std::vector<std::string>{"&Create output files", "Animate &qubits", "-",
                                      "Sm&all size qubits", "&Normal size qubits",
                                      "&Large size qubits", "&Very large size qubits", "-",
                                      "&Program steps Only", "&Main steps only", "All &steps"}));
  const Main0Actions& a = main_->Actions();
  // With graphics, the second size item and the first steps item start ticked, matching
  // QubitSizeIndex 1.
  EXPECT_TRUE(a.MenuSize[1]->isChecked());
  EXPECT_TRUE(a.MenuSteps[0]->isChecked());
  EXPECT_EQ(Core().QubitSizeIndex, 1);
  EXPECT_EQ(Core().QubitSizeTwips(0), 750);
  EXPECT_EQ(Core().QubitSizeTwips(3), 3000);
}

TEST_F(Main0Test, MenusHoldEveryItemInOrderWithItsShortcut) {
  Start(false);
  struct Item {
    QAction* action;
    const char* caption;
    const char* key;
  };
  const Main0Actions& a = main_->Actions();
  const Item items[] = {{a.MenuNew, "&New program", "Ctrl+N"},
                        {a.MenuOpen, "&Open program", "Ctrl+O"},
                        {a.MenuSave, "&Save all", "Ctrl+S"},
                        {a.MenuExit, "Exit", "Ctrl+Q"},
                        {a.MenuRun, "&Start", "F5"},
                        {a.MenuStep, "&Step", "F8"},
                        {a.MenuBack, "&Back", "F9"},
                        {a.MenuReset, "&Reset", "Shift+F5"},
                        {a.MenuSaveP, "&Save program", ""},
                        {a.MenuRename, "Save &program as", ""},
                        {a.MenuArrange, "&Arrange windows", "Ctrl+A"},
                        {a.MenuShow, "&Show micro instructions", "Ctrl+M"},
                        {a.MenuHelp2, "&Help", "F1"},
                        {a.MenuAbout, "&About TSL", ""}};
  for (const Item& item : items) {
    EXPECT_EQ(item.action->text().toStdString(), item.caption);
    EXPECT_EQ(item.action->shortcut().toString().toStdString(), item.key) << item.caption;
  }
  // These two items exist but stay hidden.
  EXPECT_FALSE(a.MenuProp->isVisible());
  EXPECT_FALSE(a.MenuClearMI->isVisible());
  std::vector<std::string> menus;
  for (QMenu* menu : {a.MenuFile, a.MenuSettings, a.MenuProject, a.MenuWindow, a.MenuHelp})
    menus.push_back(menu->title().toStdString());
  EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Settings", "&Tools", "&Window", "&Help"}));
  // The toolbar shares the File actions.
  Toolbar* bar = main_->Toolbar1();
  // Slot 1 is a separator and slots 2 to 4 use the File actions, so disabling MenuNew also
  // disables toolbar button 2.
  EXPECT_EQ(bar->Count(), 5);
  EXPECT_EQ(bar->Style(1), ButtonStyle::Separator);
  EXPECT_EQ(bar->Action(2), a.MenuNew);
  EXPECT_EQ(bar->ToolTip(2), "New");
  EXPECT_EQ(bar->ToolTip(3), "Open");
  EXPECT_EQ(bar->ToolTip(4), "Save all");
  EXPECT_EQ(bar->ToolTip(5), "New MI set");
  EXPECT_EQ(bar->Image(5), 4);
}

TEST_F(Main0Test, AnimateQubitsMovesTheStepsTickOrReportsMissingGraphics) {
  Start(true);
  const Main0Actions& a = main_->Actions();
  // Turning animation on moves the steps tick from item 0 to item 1 and sets ShowSteps to 1;
  // turning it off puts both back and calls close_qubit_view once.
  a.MenuShowQubits->trigger();
  EXPECT_TRUE(a.MenuShowQubits->isChecked());
  EXPECT_EQ(Core().AnimateQubits, 1);
  EXPECT_EQ(Core().ShowSteps, 1);
  EXPECT_TRUE(a.MenuSteps[1]->isChecked());
  EXPECT_FALSE(a.MenuSteps[0]->isChecked());
  int closed = 0;
  main_->Hooks().close_qubit_view = [&closed] { ++closed; };
  a.MenuShowQubits->trigger();
  EXPECT_EQ(Core().AnimateQubits, 0);
  EXPECT_EQ(Core().ShowSteps, 0);
  EXPECT_TRUE(a.MenuSteps[0]->isChecked());
  EXPECT_EQ(closed, 1);
  // The ticked size keeps the view; another closes it.
  a.MenuSize[1]->trigger();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(a.MenuSize[1]->isChecked());
  a.MenuSize[3]->trigger();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(Core().QubitSizeIndex, 3);
  EXPECT_FALSE(a.MenuSize[1]->isChecked());
  // Create output files is a toggle on NoOutputFiles: 1 becomes 0, then 1 again.
  a.MenuFiles->trigger();
  EXPECT_EQ(Core().NoOutputFiles, 0);
  a.MenuFiles->trigger();
  EXPECT_EQ(Core().NoOutputFiles, 1);
}

TEST_F(Main0Test, AnimateQubitsWithoutGraphicsSaysWhyAndStaysDisabled) {
  const struct {
    GraphicsVerdict cause;
    std::string message;
  } cases[] = {
      {GraphicsVerdict::kNoDisplay,
       "Unable to start OpenGL.\rOpenGL needs a display, and Tarsel runs without one.\r"
       "Start Tarsel on a display, or under xvfb-run -a, and try again.\r"
       "See README.md for more details.\rVisualisation disabled."},
      {GraphicsVerdict::kNoOpenGL21,
       "Unable to start OpenGL.\rThis display offers no working OpenGL 2.1 context.\r"
       "Install an OpenGL driver (libgl1-mesa-dri), check QT_XCB_GL_INTEGRATION and try again.\r"
       "See README.md for more details.\rVisualisation disabled."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Each cause restarts the application so the message is seen on a fresh window; the
    // expectation is queued before the trigger that shows it.
    Start(c.cause);
    driver_->ExpectMessage(c.message, MsgIcon::Information, MsgButtons::OkOnly, MsgResult::Ok);
    main_->Actions().MenuShowQubits->trigger();
    EXPECT_FALSE(main_->Actions().MenuShowQubits->isChecked());
    EXPECT_FALSE(main_->Actions().MenuShowQubits->isEnabled());
    EXPECT_EQ(Core().AnimateQubits, 0);
    // A run that ends keeps it disabled.
    main_->SetEditingControlsEnabled(false);
    main_->SetEditingControlsEnabled(true);
    EXPECT_FALSE(main_->Actions().MenuShowQubits->isEnabled());
  }
}

TEST_F(Main0Test, RunStateDecidesWhatIsEnabled) {
  Start(true);
  const Main0Actions& a = main_->Actions();
  // With both groups disabled, as during a run, only Back stays enabled. Help and the list frame
  // are disabled too, and re-enabling reverses each item, Back included.
  main_->SetEditingControlsEnabled(false);
  main_->SetRunMenusEnabled(false);
  EXPECT_FALSE(a.MenuNew->isEnabled());
  EXPECT_FALSE(main_->Toolbar1()->Enabled(2));
  EXPECT_FALSE(a.MenuSize[0]->isEnabled());
  EXPECT_FALSE(a.MenuRun->isEnabled());
  EXPECT_TRUE(a.MenuBack->isEnabled());
  EXPECT_FALSE(a.MenuHelp2->isEnabled());
  EXPECT_FALSE(main_->MIListFrame()->isEnabled());
  main_->SetEditingControlsEnabled(true);
  main_->SetRunMenusEnabled(true);
  EXPECT_TRUE(a.MenuNew->isEnabled());
  EXPECT_TRUE(a.MenuRun->isEnabled());
  EXPECT_FALSE(a.MenuBack->isEnabled());
  EXPECT_TRUE(main_->MIListFrame()->isEnabled());
}

TEST_F(Main0Test, ToolsCommandsActOnlyOnTheActiveProgram) {
  Start(false);
  std::vector<std::pair<int, int>> runs;
  Main0Hooks& hooks = main_->Hooks();
  hooks.run_program = [&runs](int p, int step) { runs.emplace_back(p, step); };
  hooks.reset_program = [&runs](int p) { runs.emplace_back(p, -1); };
  // A bare sub-window stands in for a program window. The program_window hook maps only slot 3 to
  // it, and ProgramFiles(3) gives that slot a file.
  auto* program = main_->Area()->addSubWindow(new QWidget());
  program->show();
  Core().ProgramFiles(3) = "p.tsp";
  hooks.program_window = [program](int p) { return p == 3 ? program : nullptr; };
  // While the list frame is active there is no active program, so Run and Reset must reach neither
  // hook.
  main_->Area()->setActiveSubWindow(main_->MIListFrame());
  main_->MenuRun_Click();
  main_->MenuReset_Click();
  EXPECT_TRUE(runs.empty());
  main_->Area()->setActiveSubWindow(program);
  EXPECT_EQ(main_->ActiveProgram(), 3);
  main_->MenuRun_Click();
  main_->MenuStep_Click();
  main_->MenuReset_Click();
  // The run hook gets step 0 for Start and 1 for Step; the test's reset hook records -1.
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{3, 0}, {3, 1}, {3, -1}}));
}

TEST_F(Main0Test, ClosingAsksAboutEveryChangedProgramAndCancelKeepsItOpen) {
  Start(false);
  std::vector<int> saved;
  main_->Hooks().save_program = [&saved](int p) {
    saved.push_back(p);
    return 0;
  };
  TarselCore& core = Core();
  // Slots 2 and 5 are changed, so closing asks in slot order. Each question names only the file's
  // base name, so "progs/a.tsp" appears as "a.tsp".
  core.OpenProgramCount = 2;
  core.ProgramFiles(2) = "progs/a.tsp";
  core.ProgramFiles(5) = "b.tsp";
  core.ProgramChanged(2) = kTrue;
  core.ProgramChanged(5) = kTrue;
  const MsgIcon icon = MsgIcon::Exclamation;
  driver_->ExpectMessage("Changes have been made in a.tsp.\rSave before closing?", icon,
                         MsgButtons::YesNoCancel, MsgResult::Cancel);
  // Cancel on the first question stops the close before any save and before slot 5 is asked, and
  // AppClosing stays false.
  EXPECT_FALSE(main_->close());
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(core.AppClosing, kFalse);
  driver_->ExpectMessage("Changes have been made in a.tsp.\rSave before closing?", icon,
                         MsgButtons::YesNoCancel, MsgResult::Yes);
  driver_->ExpectMessage("Changes have been made in b.tsp.\rSave before closing?", icon,
                         MsgButtons::YesNoCancel, MsgResult::No);
  // Yes on slot 2 calls the save hook, whose 0 return lets the close go on; No on slot 5 skips its
  // save, so only slot 2 is saved and AppClosing becomes true.
  EXPECT_TRUE(main_->close());
  EXPECT_EQ(saved, std::vector<int>{2});
  EXPECT_EQ(core.AppClosing, kTrue);
}

TEST_F(Main0Test, ExitEndsAtOnceWithoutQuestions) {
  Start(false);
  Core().OpenProgramCount = 1;
  Core().ProgramFiles(1) = "a.tsp";
  Core().ProgramChanged(1) = kTrue;
  // Exit calls the quit hook once, even though slot 1 is changed, and queues no question.
  main_->Actions().MenuExit->trigger();
  EXPECT_EQ(quits_, 1);
  // No message is queued, so a question from this close would not be answered.
  EXPECT_TRUE(main_->close());  // the application's end closes it without asking
}

TEST_F(Main0Test, HelpOpensTheDocumentOrSaysItIsMissing) {
  Start(false);
  std::vector<std::string> opened;
  // The opener is replaced by one that records the path and reports success, so no viewer starts.
  win32::SetDocumentOpener([&opened](const std::string& file) {
    opened.push_back(file);
    return true;
  });
  main_->MenuHelp2_Click();
  EXPECT_EQ(opened, std::vector<std::string>{DataRoot() + "help.htm"});
  // With help.htm gone, Help reports the missing path instead of calling the opener.
  std::filesystem::remove(DataRoot() + "help.htm");
  driver_->ExpectMessage("Cannot locate file: " + DataRoot() + "help.htm", MsgIcon::Information,
                         MsgButtons::OkOnly, MsgResult::Ok);
  main_->MenuHelp2_Click();
}

TEST_F(Main0Test, TheListIsDockedAtTheLeftAndBroughtBack) {
  Start(false);
  main_->resize(900, 600);
  main_->ArrangeWindows();
  // After arranging, the list is docked at the top left, 3540 twips wide and as tall as the inner
  // area.
  const twips::Geometry list = twips::GeometryOf(*main_->MIListFrame());
  EXPECT_EQ(list.left, 0);
  EXPECT_EQ(list.top, 0);
  EXPECT_EQ(list.width, 3540);
  EXPECT_EQ(list.height, main_->InnerHeight());
  main_->MIListFrame()->showMinimized();
  // Show micro instructions restores a minimised list at its docked width.
  main_->MenuShow_Click();
  EXPECT_FALSE(main_->MIListFrame()->isMinimized());
  EXPECT_EQ(twips::GeometryOf(*main_->MIListFrame()).width, 3540);
}

TEST(ArrangeSpots, OneTiledWindowFillsTheHeightOrLeavesARowForAnIcon) {
  // A single tiled window starts right of the list at 3540 and uses the full 6000 height; a
  // minimised window takes 375 off the bottom, giving 5625.
  const auto one = ArrangeSpots(9000, 6000, {false});
  EXPECT_EQ(one[0].left, 3540);
  EXPECT_EQ(one[0].top, 0);
  EXPECT_EQ(one[0].height, 6000);
  const auto with_icon = ArrangeSpots(9000, 6000, {false, true});
  EXPECT_EQ(with_icon[0].height, 6000 - 375);
  // Icon positions are in the same unit as 3540 / 15 and 5625 / 15, unlike left, top and height.
  EXPECT_EQ(with_icon[1].min_x, 3540 / 15);
  EXPECT_EQ(with_icon[1].min_y, (6000 - 375) / 15);
}

TEST(ArrangeSpots, FourWindowsOverlapInRowsOfTheLeastHeight) {
  // Four windows form two columns 2400 apart (3540 and 5940) and two rows 2400 apart, each 3600
  // high, so a window in the second row reaches 2400 + 3600 = 6000 and the rows overlap.
  const auto spots = ArrangeSpots(9000, 6000, {false, false, false, false});
  const int expected[4][2] = {{3540, 0}, {5940, 0}, {3540, 2400}, {5940, 2400}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(spots[i].left, expected[i][0]) << i;
    EXPECT_EQ(spots[i].top, expected[i][1]) << i;
    EXPECT_EQ(spots[i].height, 3600) << i;
  }
}

TEST(ArrangeSpots, ANarrowMainWindowStillGetsOneColumn) {
  // Only 460 twips are left right of the list, yet the second window still sits at 3540. The two
  // icons take two rows of 375, so the last icon's min_y is ToPixels(5250).
  const auto spots = ArrangeSpots(4000, 6000, {false, false, true, true});
  EXPECT_EQ(spots[1].left, 3540);
  EXPECT_EQ(spots[3].min_y, twips::ToPixels(6000 - 2 * 375));
}

TEST(WindowsBorderAllowance, IsOnlyForMajorVersionSix) {
  // Major version 6 gets 240; 0, 5 and 10 get none, and the running host gives 0.
  EXPECT_EQ(BorderAllowanceFor(6), 240);
  for (int major : {0, 5, 10})
    EXPECT_EQ(BorderAllowanceFor(major), 0);
  EXPECT_EQ(WindowsBorderAllowance(), 0);
}

}  // namespace
}  // namespace tarsel
