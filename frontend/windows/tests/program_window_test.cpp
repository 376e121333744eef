/*
 * Exercises the program window through its fixture: the twips layout of the list, the toolbar and
 * the qubit panel, the keys and toolbar buttons that edit or save a program, closing with or
 * without a save question, opening a step's file on double-click, and the colour legend. Each test
 * builds its window with NewWindow and reads or sets the shared program slots through Core(); the
 * first window takes slot 1. A test that marks a slot changed clears the flag, or answers the save
 * question, before the window closes, so that later windows reuse a freed slot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "program_window_fixture.h"
#include "twips.h"

namespace tarsel::testing {
namespace {

using ::testing::ElementsAre;

// Expectations are written in twips and converted once here, so they compare directly with the
// widgets' pixel geometry after the same rounding.
int Px(int twips_value) {
  return twips::ToPixels(twips_value);
}

TEST_F(ProgramWindowTest, NewWindowShowsTheStartItemAndTheDesignedControls) {
  DefaultPG& window = NewWindow();
  EXPECT_EQ(window.Tag(), "1");
  EXPECT_EQ(window.windowTitle(), "New");
  EXPECT_THAT(Texts(window), ElementsAre("Start"));
  EXPECT_EQ(window.ItemIcon(1), kStartIcon);
  EXPECT_EQ(window.PG().ColumnHeaderText(), "New program");
  EXPECT_EQ(window.PG().objectName(), "PG");
  EXPECT_EQ(window.Toolbar1().objectName(), "Toolbar1");
  EXPECT_TRUE(window.PG().ManualDrop()) << "the list accepts drops from the start";

  struct Button {
    int image;
    const char* tip;
    bool enabled;
    bool visible;
  };
  // Toolbar positions are 1-based, so button b is buttons[b - 1]; "Update MI" starts hidden and
  // "Back" starts disabled.
  const Button buttons[] = {{7, "Clear program", true, true}, {6, "Save program", true, true},
                            {9, "Update MI", true, false},    {5, "Run", true, true},
                            {4, "Step", true, true},          {15, "Back", false, true},
                            {8, "Remove MI", true, true}};
  Toolbar& toolbar = window.Toolbar1();
  ASSERT_EQ(toolbar.Count(), 7);
  for (int b = 1; b <= 7; ++b) {
    const Button& expected = buttons[b - 1];
    SCOPED_TRACE(b);
    EXPECT_EQ(toolbar.Image(b), expected.image);
    EXPECT_EQ(toolbar.ToolTip(b), expected.tip);
    EXPECT_EQ(toolbar.Enabled(b), expected.enabled);
    EXPECT_EQ(toolbar.Visible(b), expected.visible);
    // The accessible name is checked only for buttons that are visible.
    if (expected.visible) {
      EXPECT_EQ(toolbar.widgetForAction(toolbar.Action(b))->accessibleName(), expected.tip);
    }
  }
}

TEST_F(ProgramWindowTest, WidthIsFixedAndHeightNeverBelowTheMinimum) {
  DefaultPG& window = NewWindow();
  // The client area is sized to 6000 - 405 twips and Height() reports 6000, so the window's height
  // counts 405 twips outside the client area. The extra 80 pixels of width do not change
  // ScaleWidth.
  window.resize(window.width() + 80, Px(6000 - 405));
  EXPECT_EQ(window.ScaleWidth(), 2280) << "2400 outside";
  EXPECT_EQ(window.Height(), 6000);
  // A height below the minimum is raised to 3600 twips.
  window.SetHeight(2000);
  EXPECT_EQ(window.Height(), 3600);
  // No panel: the list fills the window below the toolbar.
  const twips::Geometry list = twips::GeometryOf(window.PG());
  EXPECT_EQ(list.left, 0);
  EXPECT_EQ(list.top, 420);
  EXPECT_EQ(list.width, 2265) << "2270, to the pixel";
  // 825 is the 405 twips outside the client area plus the list's top of 420.
  EXPECT_EQ(list.height, 3600 - 825);
}

struct PanelCase {
  int qubits;
  int list_height_below;    // H minus the list's height
  int first_picture_above;  // H minus the top of qubit 1's picture
};

TEST_F(ProgramWindowTest, PanelTakesItsRowsFromTheList) {
  DefaultPG& window = NewWindow();
  window.SetHeight(7200);
  // Rows hold eight qubits: 2 and 8 give one row, 9 takes 1020 more twips from the list, and 17
  // and 32 take 1000 more each. Zero qubits leave the list as tall as with no panel, and
  // first_picture_above is not read.
  const PanelCase cases[] = {{2, 1845, 1140},  {8, 1845, 1140},  {9, 2865, 2140},
                             {17, 3865, 3140}, {32, 4865, 4140}, {0, 825, -1}};
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.qubits);
    // The qubit count must be set before DrawProgramQubits, which lays out one picture per qubit
    // of the slot.
    Core().ProgramQubits(1) = static_cast<int16_t>(c.qubits);
    // Each z is set to 1.0 so that band 2 of the last picture can be compared with
    // ValueColor(1.0).
    for (int q = 1; q <= c.qubits; ++q)
      Core().QubitZ(1, q) = 1.0;
    DrawProgramQubits(1);
    EXPECT_EQ(window.PG().height(), Px(7200 - c.list_height_below));
    if (c.qubits > 0) {
      EXPECT_EQ(window.Panel().Qubit(1)->y(), Px(7200 - c.first_picture_above));
      EXPECT_TRUE(window.Panel().Qubit(c.qubits)->isVisible());
      EXPECT_EQ(window.Panel().Qubit(c.qubits)->BandColor(2), ValueColor(1.0));
    } else {
      EXPECT_FALSE(window.Panel().Qubit(1)->isVisible());
    }
  }
}

TEST_F(ProgramWindowTest, ResizeMovesThePanelToTheNewBottom) {
  DefaultPG& window = NewWindow();
  // Twelve qubits make two rows; after the resize, qubit 1 stays in the upper row at 2140 above
  // the bottom and qubit 12 in the lower row at 1140.
  window.SetHeight(6000);
  Core().ProgramQubits(1) = 12;
  DrawProgramQubits(1);
  window.SetHeight(7500);
  EXPECT_EQ(window.PG().height(), Px(7500 - 2865));
  EXPECT_EQ(window.Panel().Qubit(12)->y(), Px(7500 - 1140));
  EXPECT_EQ(window.Panel().Qubit(1)->y(), Px(7500 - 2140));
}

TEST_F(ProgramWindowTest, ColumnLeavesRoomForTheScrollBarOnceItemsOverflow) {
  DefaultPG& window = NewWindow();
  window.SetHeight(3600);  // list 2775 twips: ten rows of 275 fit
  for (int i = 0; i < 9; ++i)
    window.AddItem("Step", kMicroInstructionIcon);
  window.FitColumn();
  // Start plus nine steps is ten rows, which still fit, so only 375 twips are kept back. The
  // 15-twip tolerance absorbs pixel rounding.
  EXPECT_NEAR(window.PG().ColumnWidthTwips(), 2270 - 375, 15);
  window.AddItem("Step", kMicroInstructionIcon);
  window.FitColumn();
  // An eleventh row overflows the list, and the column gives up a further 250 twips for the scroll
  // bar.
  EXPECT_NEAR(window.PG().ColumnWidthTwips(), 2270 - 625, 15);
}

struct KeyCase {
  const char* what;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int selected;
  bool removes;
};

TEST_F(ProgramWindowTest, DeleteAndCtrlDRemoveTheSelectedStep) {
  // Index 1 is the Start item and index 0 means no selection; Ctrl+D on index 3 removes "B" and
  // leaves "A" at position 2.
  const KeyCase cases[] = {
      {"Delete", Qt::Key_Delete, Qt::NoModifier, 2, true},
      {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, 2, true},
      {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, 3, true},
      {"Ctrl+Shift+D", Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, 2, false},
      {"D", Qt::Key_D, Qt::NoModifier, 2, false},
      {"Delete on the start item", Qt::Key_Delete, Qt::NoModifier, 1, false},
      {"Ctrl+D on the start item", Qt::Key_D, Qt::ControlModifier, 1, false},
      {"Delete without a selection", Qt::Key_Delete, Qt::NoModifier, 0, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh window holds Start, A and B, three items, for every case.
    DefaultPG& window = NewWindow({"A", "B"});
    window.PG().SetSelectedIndex(c.selected);
    QTest::keyClick(&window.PG(), c.key, c.modifiers);
    EXPECT_EQ(window.ItemCount(), c.removes ? 2 : 3);
    if (c.removes) {
      EXPECT_EQ(Core().ProgramChanged(1), kTrue);
      EXPECT_EQ(window.ItemText(2), c.selected == 2 ? "B" : "A");
    } else {
      EXPECT_EQ(Core().ProgramChanged(1), kFalse);
    }
    // Clearing the flag lets the close go through without a save question, which frees slot 1 for
    // the next case's window.
    Core().ProgramChanged(1) = kFalse;
    window.close();
    ASSERT_TRUE(Core().ProgramFiles(1).empty());
  }
}

TEST_F(ProgramWindowTest, CtrlSSavesAndCtrlShiftSDoesNot) {
  DefaultPG& window = NewWindow({"Rotate"});
  Core().ProgramFiles(1) = "keys.tsp";
  QTest::keyClick(&window.PG(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ReadDataFile("keys.tsp"), "");
  QTest::keyClick(&window.PG(), Qt::Key_S, Qt::ControlModifier);
  // A saved program is a header line naming the file, then one "@name.MI" line per step, each
  // ending in CR LF.
  EXPECT_EQ(ReadDataFile("keys.tsp"), "!Quantum program keys.tsp\r\n@Rotate.MI\r\n");
}

TEST_F(ProgramWindowTest, SaveButtonOfAnUnnamedProgramAsksForAName) {
  DefaultPG& window = NewWindow();
  // An unnamed program's Save button opens the save dialog instead of writing a file.
  driver_->ExpectFileDialog(true, "Save program as", "");
  window.Toolbar1().Action(kSaveButton)->trigger();
}

TEST_F(ProgramWindowTest, KeysOnAnyListBeepAndChangeNothingWhileAProgramRuns) {
  // Five windows fill slots 1 to 5; with program 3 running, edits in window 5 beep and change
  // nothing.
  for (int i = 0; i < 5; ++i)
    NewWindow({"A"});
  DefaultPG* fifth = ExistingProgramWindow(5);
  Core().RunningProgram = 3;
  fifth->PG().SetSelectedIndex(2);
  QTest::keyClick(&fifth->PG(), Qt::Key_Delete);
  QTest::keyClick(&fifth->PG(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(fifth->ItemCount(), 2);
  EXPECT_EQ(Core().ProgramChanged(5), kFalse);
  // The running program's window stays; any other closes.
  driver_->ExpectMessage("Cannot close when program is still running", MsgIcon::Critical,
                         MsgButtons::OkOnly, MsgResult::Ok);
  // Only the running program's window refuses to close, with a critical message; its slot keeps
  // its name.
  EXPECT_FALSE(ExistingProgramWindow(3)->close());
  EXPECT_EQ(Core().ProgramFiles(3), "New");
  EXPECT_TRUE(fifth->close());
  EXPECT_TRUE(Core().ProgramFiles(5).empty());
  EXPECT_EQ(Core().OpenProgramCount, 4);
}

TEST_F(ProgramWindowTest, RemoveButtonDeletesTheSelectedStepButNeverTheStart) {
  DefaultPG& window = NewWindow({"A", "B"});
  QAction* remove = window.Toolbar1().Action(kRemoveButton);
  // Selecting the Start item and pressing Remove leaves the list unchanged.
  window.PG().SetSelectedIndex(1);
  remove->trigger();
  EXPECT_THAT(Texts(window), ElementsAre("Start", "A", "B"));
  window.PG().SetSelectedIndex(3);
  remove->trigger();
  EXPECT_THAT(Texts(window), ElementsAre("Start", "A"));
  window.PG().SetSelectedIndex(0);
  // With nothing selected, DeleteProgramItem removes nothing.
  DeleteProgramItem(1);
  EXPECT_THAT(Texts(window), ElementsAre("Start", "A"));
}

TEST_F(ProgramWindowTest, ClearKeepsTheStartItemAndCountsAsAChange) {
  DefaultPG& window = NewWindow({"A", "B", "C"});
  // Clear does not reset the column header.
  window.PG().SetColumnHeaderText("Program ready");
  window.Toolbar1().Action(kClearButton)->trigger();
  EXPECT_THAT(Texts(window), ElementsAre("Start"));
  EXPECT_EQ(window.PG().ColumnHeaderText(), "Program ready");
  EXPECT_EQ(Core().ProgramChanged(1), kTrue) << "the list no longer matches the file";
  Core().ProgramChanged(1) = kFalse;
  // A second Clear finds only the Start item, so the slot is not marked changed again.
  window.Toolbar1().Action(kClearButton)->trigger();
  EXPECT_EQ(Core().ProgramChanged(1), kFalse) << "nothing to clear, nothing changed";
}

TEST_F(ProgramWindowTest, ClosingAnUnchangedProgramAsksNothingAndFreesTheSlot) {
  DefaultPG& window = NewWindow({"A"});
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(Core().ProgramFiles(1).empty());
  EXPECT_EQ(Core().OpenProgramCount, 0);
  // Running the deferred deletions destroys the closed window, after which neither lookup finds it
  // for slot 1.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ExistingProgramWindow(1), nullptr) << "the next use loads a fresh window";
  EXPECT_EQ(ProgramViewOf(1), nullptr);
}

TEST_F(ProgramWindowTest, ClosingAChangedProgramAsksToSave) {
  const std::string question = "Changes have been made in keep.tsp.\rSave before closing?";
  DefaultPG& window = NewWindow({"A"});
  Core().ProgramFiles(1) = "keep.tsp";
  Core().ProgramChanged(1) = kTrue;

  driver_->ExpectMessage(question, MsgIcon::Exclamation, MsgButtons::YesNoCancel,
                         MsgResult::Cancel);
  EXPECT_FALSE(window.close());
  EXPECT_EQ(Core().ProgramFiles(1), "keep.tsp");
  EXPECT_EQ(Core().OpenProgramCount, 1);

  driver_->ExpectMessage(question, MsgIcon::Exclamation, MsgButtons::YesNoCancel, MsgResult::Yes);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(ReadDataFile("keep.tsp"), "!Quantum program keep.tsp\r\n@A.MI\r\n");
  EXPECT_TRUE(Core().ProgramFiles(1).empty());
  EXPECT_EQ(Core().ProgramChanged(1), kFalse);
  EXPECT_EQ(Core().OpenProgramCount, 0);
}

TEST_F(ProgramWindowTest, NoClosesWithoutSavingAndAFailedSaveKeepsTheWindow) {
  DefaultPG& first = NewWindow({"A"});
  Core().ProgramChanged(1) = kTrue;
  const std::string question = "Changes have been made in New.\rSave before closing?";
  // Yes, then the save dialog cancelled: the window and its program stay.
  driver_->ExpectMessage(question, MsgIcon::Exclamation, MsgButtons::YesNoCancel, MsgResult::Yes);
  // Answering Yes and then cancelling the save dialog leaves the window open and the program still
  // changed; No then closes it without writing.
  driver_->ExpectFileDialog(true, "Save program as", "");
  EXPECT_FALSE(first.close());
  EXPECT_EQ(Core().ProgramFiles(1), "New");
  EXPECT_EQ(Core().ProgramChanged(1), kTrue);
  driver_->ExpectMessage(question, MsgIcon::Exclamation, MsgButtons::YesNoCancel, MsgResult::No);
  EXPECT_TRUE(first.close());
  EXPECT_TRUE(Core().ProgramFiles(1).empty());
  EXPECT_EQ(Core().ProgramChanged(1), kFalse);
}

TEST_F(ProgramWindowTest, TemplateAndApplicationClosingCloseWithoutQuestions) {
  DefaultPG template_window;
  // A window tagged "-1" closes without asking, as does any window while the application is
  // closing, and the latter leaves its slot's name in place.
  template_window.SetTag("-1");
  EXPECT_TRUE(template_window.close());
  DefaultPG& window = NewWindow({"A"});
  Core().ProgramChanged(1) = kTrue;
  Core().AppClosing = kTrue;
  EXPECT_TRUE(window.close());
  EXPECT_EQ(Core().ProgramFiles(1), "New") << "the main window's closing deals with the slot";
}

TEST_F(ProgramWindowTest, DoubleClickHandsTheStepsFileToTheEditor) {
  std::vector<std::pair<std::string, std::string>> opened;
  ProgramHooks().open_read_only_copy = [&opened](const std::string& file, const std::string& text) {
    opened.emplace_back(file, text);
  };
  WriteDataFile("progs/rotate.mi", "copy in the program directory\r\n");
  WriteDataFile("progs/a.xMI", "named so by a program file's line\r\n");
  // A step that reads as a path reaches no file outside the two directories.
  WriteDataFile("MI/victim/Z.mi", "another set's file\r\n");
  DefaultPG& window = NewWindow({"Rotate", "Missing", "..\\MI\\victim\\Z"});
  window.AppendItem("a", kMicroInstructionIcon, "a.xMI");
  window.AddItem("Breakpoint", kBreakpointIcon);
  Core().ProgramFiles(1) = "progs/demo.tsp";
  // Items 1 to 6 are Start, Rotate, Missing, the path-like step, "a" and the breakpoint. Only
  // Rotate and "a" have files in progs, the directory of progs/demo.tsp; "a" opens the a.xMI file
  // its item names.
  for (int item : {1, 2, 3, 4, 5, 6}) {
    window.PG().SetSelectedIndex(item);
    emit window.PG().DblClick();
  }
  ProgramHooks().open_read_only_copy = nullptr;
  ASSERT_EQ(opened.size(), 2u) << "only a step whose file exists, never the start or a breakpoint";
  EXPECT_EQ(opened[0].first, DataRoot() + "progs/rotate.mi");
  EXPECT_EQ(opened[0].second, "Rotate");
  EXPECT_EQ(opened[1].first, DataRoot() + "progs/a.xMI") << "the file its line named";
  EXPECT_EQ(opened[1].second, "a");
}

TEST_F(ProgramWindowTest, ClickOnAQubitShowsTheColourLegend) {
  DefaultPG& window = NewWindow();
  Core().ProgramQubits(1) = 2;
  DrawProgramQubits(1);
  // Clicking a qubit picture shows a visible top-level window named "Colors", which the loop below
  // looks for among all top-level widgets.
  QTest::mouseClick(window.Panel().Qubit(2), Qt::LeftButton);
  QWidget* legend = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == "Colors" && top->isVisible())
      legend = top;
  }
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->windowTitle(), "Color table");
  legend->close();
}

}  // namespace
}  // namespace tarsel::testing
