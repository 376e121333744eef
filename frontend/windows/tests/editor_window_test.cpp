// The editor window: its controls, how an MI fills it, OK and Cancel with
// the files they leave in the set, the name refusals and read-only copies.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "editor_fixture.h"
#include "file_text.h"
#include "machine_conditions.h"
#include "twips.h"

namespace tarsel::testing {
namespace {

using EditorWindowTest = EditorTest;

// Each control is looked up by its object name, where an array member is written as "Name(i)".
// Each must carry an accessible name and sit at its listed place within 7 twips, about half of one
// 15-twip pixel.
TEST_F(EditorWindowTest, EveryControlHasItsNamePlaceAndCaption) {
  DefaultMI& w = MIEditors(1);
  const struct {
    const char* name;
    twips::Geometry place;
    const char* caption;
  } controls[] = {
      {"Label1", {120, 120, 1815, 255}, "Micro instruction name"},
      {"Text1", {1800, 60, 915, 315}, nullptr},
      {"Label5", {2760, 120, 915, 255}, "Description:"},
      {"Text2", {3660, 60, 4335, 315}, nullptr},
      {"Label4(0)", {240, 480, 2655, 255}, "Heisenberg Interactions:"},
      {"Label4(1)", {4200, 480, 2655, 255}, "Magnetic field:"},
      {"Grid1(0)", {120, 720, 3855, 3495}, nullptr},
      {"Grid1(1)", {4140, 720, 3855, 3495}, nullptr},
      {"GridText", {3060, 2400, 1395, 315}, nullptr},
      {"Label3(0)", {120, 4440, 975, 255}, "Main steps"},
      {"Text3(0)", {1500, 4380, 795, 345}, nullptr},
      {"Label3(1)", {120, 4860, 1455, 255}, "Intermediate steps"},
      {"Text3(1)", {1500, 4800, 795, 330}, nullptr},
      {"Label3(2)", {2400, 4440, 795, 255}, "Time step"},
      {"Text3(2)", {3480, 4380, 1515, 345}, nullptr},
      {"Label3(3)", {2400, 4860, 1095, 255}, "Execution time"},
      {"Text3(3)", {3480, 4800, 1515, 345}, nullptr},
      {"Label2", {5160, 4440, 435, 255}, "Unit"},
      {"Option1(0)", {5580, 4320, 915, 195}, "1"},
      {"Option1(1)", {5580, 4560, 915, 195}, "2\u03c0"},
      {"Combo1", {5100, 4800, 1515, 315}, nullptr},
      {"Check1", {6855, 480, 1140, 240}, "Check &norm"},
      {"Command1(0)", {6720, 4800, 1275, 375}, "&OK"},
      {"Command1(1)", {6720, 4320, 1275, 375}, "&Cancel"},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    auto* widget = w.findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->accessibleName().isEmpty());
    const twips::Geometry g = twips::GeometryOf(*widget);
    // Twips come back through whole pixels (15 twips each).
    EXPECT_NEAR(g.left, c.place.left, 7);
    EXPECT_NEAR(g.top, c.place.top, 7);
    EXPECT_NEAR(g.width, c.place.width, 7);
    EXPECT_NEAR(g.height, c.place.height, 7);
    // Controls with no caption are checked only for their place; captions are compared on labels
    // and buttons alone.
    if (c.caption == nullptr)
      continue;
    const QString caption = QString::fromUtf8(c.caption);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->text(), caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(button->text(), caption);
    }
  }
  // A fresh editor starts with the 2π unit chosen, the grid's text box hidden, and the four
  // initial-state names in the combo box in their listed order.
  EXPECT_TRUE(w.Option1[1]->isChecked());
  EXPECT_FALSE(w.GridText->isVisible());
  EXPECT_EQ(w.Label3[0]->toolTip(), "Number of print outs (see TSL properties)");
  EXPECT_EQ(w.Label3[1]->toolTip(), "Total number of time steps = intermediate steps * main steps");
  EXPECT_EQ(w.Label3[3]->toolTip(), "Execution time = intermediate steps * main steps * time step");
  ASSERT_EQ(w.Combo1->count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(w.Combo1->itemText(i).toStdString(), kInitialStateNames[i]);
}

// The Tab chain runs in its own order, not in screen order: OK and Cancel come straight after the
// description. Only one unit option, the grids and the combo box are absent from the chain, and
// the tenth press returns to Text1.
TEST_F(EditorWindowTest, TabVisitsTheControlsInTheirOrder) {
  const int k = AddMI("walk.mi", true);
  DefaultMI& w = Open(k);
  w.Text1->setFocus();
  const char* expected[] = {"Text2",    "Command1(0)", "Command1(1)", "Option1(1)", "Text3(0)",
                            "Text3(1)", "Text3(2)",    "Check1",      "Text3(3)",   "Text1"};
  for (const char* name : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
  }
}

// The editors are destroyed before each case, so every width is the one set when the window loads.
// The coupling grid keeps 965 twips for any qubit count, while the field grid uses 1568 for two
// qubits and 1045 from three upward.
TEST_F(EditorWindowTest, DataColumnWidthsAtLoadFollowTheQubitCount) {
  const struct {
    int qubits;
    int grid0;
    int grid1;
  } cases[] = {{2, 965, 1568}, {3, 965, 1045}, {9, 965, 1045}};
  for (const auto& c : cases) {
    SetQubits(c.qubits);
    DestroyEditorWindows();
    MIEditors(1);
    EXPECT_EQ(Core().GridDataColWidth(0), c.grid0) << c.qubits;
    EXPECT_EQ(Core().GridDataColWidth(1), c.grid1) << c.qubits;
  }
}

// Component c of a coupling shows in column c+1, and each qubit of the field grid has a column of
// its own. A zero coupling prints as "0"; any other value uses the exponent form.
TEST_F(EditorWindowTest, ShowsTheRecordInTheGridsAndFields) {
  SetQubits(2);
  const int k = AddMI("walk.mi", false);
  MIRecord& r = Core().MITable(k);
  r.J(1, 2, 0) = 0;
  r.J(1, 2, 2) = -0.00025;
  r.Field(2, kPhiX) = 1.5;  // shown in row 4 ("phi_x")
  r.Field(1, kHy0) = 1;     // row 5
  r.FieldSteps = 100;
  r.IntermediateSteps = 10;
  r.TimeStep = 0.01;
  r.TimeStepMode = 0;
  r.CheckNorm = 1;
  DefaultMI& w = Open(k);
  FlexGrid& couplings = *w.Grid1[0];
  FlexGrid& fields = *w.Grid1[1];
  EXPECT_EQ(w.windowTitle(), "walk");
  EXPECT_EQ(w.Text1->text(), "walk");
  // Two qubits give one pair, 1 - 2, below the header row, so the grid has two rows.
  EXPECT_EQ(couplings.Rows(), 2);
  EXPECT_EQ(couplings.TextMatrix(0, 1), "Jx");
  EXPECT_EQ(couplings.TextMatrix(1, 0), "1 - 2");
  EXPECT_EQ(couplings.TextMatrix(1, 1), "0");
  EXPECT_EQ(couplings.TextMatrix(1, 3), "-2.5e-4");
  EXPECT_EQ(fields.Cols(), 3);
  EXPECT_EQ(fields.TextMatrix(0, 2), "2");
  EXPECT_EQ(fields.TextMatrix(4, 0), "phi_x");
  EXPECT_EQ(fields.TextMatrix(4, 2), "1.5e+0");
  EXPECT_EQ(fields.TextMatrix(5, 1), "1.e+0");
  EXPECT_EQ(w.Text3[0]->text(), "100");
  EXPECT_EQ(w.Text3[1]->text(), "10");
  EXPECT_EQ(w.Text3[2]->text(), "1.e-2");
  // Execution time is intermediate steps times main steps times time step: 10 * 100 * 0.01 = 10,
  // shown as "1.e+1".
  EXPECT_EQ(w.Text3[3]->text(), "1.e+1");
  // TimeStepMode 0 selects the unit option "1". The combo box stays hidden and the name stays
  // editable because this entry is not INITIALIZE.
  EXPECT_TRUE(w.Option1[0]->isChecked());
  EXPECT_TRUE(w.Check1->isChecked());
  EXPECT_FALSE(w.Combo1->isVisible());
  EXPECT_TRUE(w.Text1->isEnabled());
}

// 32 qubits give 32*31/2 = 496 pairs, so with the header the grid has 497 rows and pair 31 - 32 is
// the last. The field grid has a label column plus 32 qubit columns, 33 in all.
TEST_F(EditorWindowTest, ThirtyTwoQubitsFillEveryPairAndQubit) {
  SetQubits(32);
  const int k = AddMI("big.mi", false);
  Core().MITable(k).J(31, 32, 1) = 2;
  Core().MITable(k).Field(32, kPhiZ) = 3;
  DefaultMI& w = Open(k);
  EXPECT_EQ(w.Grid1[0]->Rows(), 497);
  EXPECT_EQ(w.Grid1[0]->TextMatrix(496, 0), "31 - 32");
  EXPECT_EQ(w.Grid1[0]->TextMatrix(496, 2), "2.e+0");
  EXPECT_EQ(w.Grid1[1]->Cols(), 33);
  EXPECT_EQ(w.Grid1[1]->TextMatrix(12, 32), "3.e+0");
  // A time step of zero shows as "0.e+0" in its field, unlike a grid cell, which prints a plain
  // "0".
  EXPECT_EQ(w.Text3[2]->text(), "0.e+0");
}

TEST_F(EditorWindowTest, FittedColumnsStayBetweenTheirBounds) {
  SetQubits(2);
  const int k = AddMI("wide.mi", false);
  Core().MITable(k).J(1, 2, 0) = -1.2345678901e-100;
  DefaultMI& w = Open(k);
  FlexGrid& g = *w.Grid1[0];
  // The upper bound is the grid's width minus the label column and 120 twips; the extra 7 below
  // allows for rounding to whole pixels.
  const int upper = twips::GeometryOf(g).width - g.ColWidth(0) - 120;
  // The long text widens its column; the others keep the standard width.
  EXPECT_GT(g.ColWidth(1), Core().GridDataColWidth(0));
  EXPECT_LE(g.ColWidth(1), upper + 7);
  EXPECT_NEAR(g.ColWidth(2), Core().GridDataColWidth(0), 7);
  // A text wider than the grid is held at the upper bound.
  g.SetTextMatrix(1, 3, QString(200, QChar('9')));
  w.FitAllColumns();
  EXPECT_NEAR(g.ColWidth(3), upper, 7);
}

// INITIALIZE.MI shows the initial-state combo box and locks its name. With nine qubits, moving up
// from spin up to the ground state brings an information box and leaves spin up chosen; at eight
// qubits the same key is accepted.
TEST_F(EditorWindowTest, InitializeShowsTheInitialStateAndRefusesTheGroundStateAboveEight) {
  SetQubits(9);
  const int k = AddMI("INITIALIZE.MI", true);
  Core().MITable(k).InitialState = kRandomState;
  DefaultMI& w = Open(k);
  EXPECT_TRUE(w.Combo1->isVisible());
  EXPECT_FALSE(w.Text1->isEnabled());
  EXPECT_EQ(w.Combo1->currentIndex(), kRandomState);
  w.Combo1->setFocus();
  w.Combo1->setCurrentIndex(kSpinUp);
  driver_->ExpectMessage(kGroundStateRefused, MsgIcon::Information, MsgButtons::OkOnly,
                         MsgResult::Ok);
  QTest::keyClick(w.Combo1, Qt::Key_Up);  // picks "Ground state"
  EXPECT_EQ(w.Combo1->currentIndex(), kSpinUp);
  // With eight qubits the ground state may be chosen.
  SetQubits(8);
  QTest::keyClick(w.Combo1, Qt::Key_Up);
  EXPECT_EQ(w.Combo1->currentIndex(), kGroundState);
}

// OK lower-cases the typed name and adds ".mi", so "Beta" is stored as beta.mi. The list shows it
// without the extension, the old file is removed, the slot and record are released, and one
// refresh follows.
TEST_F(EditorWindowTest, OkAfterRenameStoresTheNewFileAndDeletesTheOld) {
  const int k = AddMI("alpha.mi", true);
  DefaultMI& w = Open(k);
  EXPECT_EQ(Core().EditorFileName(1), "alpha.mi");
  w.Text1->setText("Beta");
  w.Text3[0]->setText("7");
  QTest::mouseClick(w.Command1[0], Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Core().EditorOpen(1), kFalse);
  EXPECT_EQ(Core().MITable(k).OpenInEditor, kFalse);
  EXPECT_EQ(Core().MITable(k).Name, "beta.mi");
  EXPECT_EQ(Core().MITable(k).FieldSteps, 7);
  EXPECT_EQ(list_text_[k], "beta");
  EXPECT_TRUE(SetFileExists("beta.mi"));
  EXPECT_FALSE(SetFileExists("alpha.mi"));
  EXPECT_EQ(refreshes_, 1);
}

// A typed name that holds ".mi" without ending in it still makes a micro
// instruction's file: "walk.mini" would be an entry of no kind, listed as
// "walk" and gone at the next opening.
TEST_F(EditorWindowTest, ANameThatOnlyHoldsMiIsCompletedToAMicroInstructionsFile) {
  const int k = AddMI("alpha.mi", true);
  DefaultMI& w = Open(k);
  w.Text1->setText("Walk.mini");
  QTest::mouseClick(w.Command1[0], Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Core().MITable(k).Name, "walk.mini.mi");
  EXPECT_EQ(list_text_[k], "walk.mini");
  EXPECT_TRUE(SetFileExists("walk.mini.mi"));
  EXPECT_FALSE(SetFileExists("walk.mini"));
}

// The old file of a renamed MI that cannot be deleted stays as it was, and
// the user is told which file and why: both files hold the MI.
TEST_F(EditorWindowTest, AnOldFileThatCannotBeDeletedAfterARenameIsNamed) {
  // The copy mounted over alpha.mi makes its deletion fail as busy. The message gives the path,
  // the system's reason and what happened, separated by "\r", and both files end up with the same
  // content.
  const int k = AddMI("alpha.mi", true);
  DefaultMI& w = Open(k);
  const std::string alpha = Core().MISetDir + "alpha.mi";
  const std::string held = DataRoot() + "held";
  std::filesystem::copy_file(alpha, held);
  const FileMountedOver mount(held, alpha);
  ASSERT_TRUE(mount.Mounted());
  const std::string before = ReadAll(alpha);
  w.Text1->setText("beta");
  driver_->ExpectMessage("Cannot delete " + alpha +
                             ".\rDevice or resource busy\rThe MI is stored as beta.mi; its old "
                             "file is left as it is, and is listed as an MI of its own when the "
                             "set is opened again.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  QTest::mouseClick(w.Command1[0], Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Core().MITable(k).Name, "beta.mi");
  EXPECT_EQ(ReadAll(Core().MISetDir + "beta.mi"), before);
  EXPECT_EQ(ReadAll(alpha), before);
}

// Typing the new name, switching to another editor and coming back clears the slot's remembered
// file name, so OK writes beta.mi and leaves alpha.mi in place.
TEST_F(EditorWindowTest, RenameThenReactivationKeepsTheOldFile) {
  const int k = AddMI("alpha.mi", true);
  const int other = AddMI("gamma.mi", true);
  DefaultMI& w = Open(k);
  w.Text1->setText("beta");
  DefaultMI& second = Open(other);
  EXPECT_TRUE(second.isActiveWindow());
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(Core().EditorFileName(1), "");
  QTest::mouseClick(w.Command1[0], Qt::LeftButton);
  EXPECT_TRUE(SetFileExists("beta.mi"));
  EXPECT_TRUE(SetFileExists("alpha.mi"));
}

// "ALPHA" clashes with alpha.mi even though the case differs and the extension is missing. A
// refusal returns nonzero, keeps the window open and leaves the record's name as it was.
TEST_F(EditorWindowTest, NamesOfOtherEntriesAreRefusedWhateverTheirCase) {
  AddMI("alpha.mi", true);
  const int k = AddMI("walk.mi", true);
  DefaultMI& w = Open(k);
  w.Text1->setText("ALPHA");
  ExpectNameTaken();
  EXPECT_NE(CommitMIEditor(0, w), 0);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Core().MITable(k).Name, "walk.mi");

  // An empty name is refused for OK and Cancel alike.
  w.Text1->setText("  ");
  // Index 0 is OK and index 1 is Cancel.
  for (int index : {0, 1}) {
    driver_->ExpectMessage(kNameMissing, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    EXPECT_NE(CommitMIEditor(index, w), 0);
  }
  EXPECT_EQ(Core().EditorOpen(1), kTrue);
}

// Each name here cannot be a file in the set directory: a dot entry, a path separator of either
// kind, or a control character such as tab or DEL.
TEST_F(EditorWindowTest, ANameNoFileOfTheSetCanHoldIsRefusedAndChangesNothing) {
  const int k = AddMI("walk.mi", true);
  DefaultMI& w = Open(k);
  for (const char* name : {".", "..", "../escape", "a/b", "a\\b", "tab\there", "del\x7f"}) {
    w.Text1->setText(QString::fromUtf8(name));
    driver_->ExpectMessage(
        "This name cannot be the name of a file of the set.\r"
        "A name must not be empty, \".\" or \"..\", nor hold \"/\", \"\\\" or a control "
        "character.",
        MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    EXPECT_NE(CommitMIEditor(0, w), 0) << name;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Core().MITable(k).Name, "walk.mi");
  }
  EXPECT_TRUE(SetFileExists("walk.mi"));
}

TEST_F(EditorWindowTest, RefusedStoreKeepsTheOldFile) {
  AddMI("beta.mi", true);
  const int k = AddMI("alpha.mi", true);
  DefaultMI& w = Open(k);
  // "beta.mi" passes the editor's own test (other names are compared without
  // extension) and is refused when stored under exactly that name.
  w.Text1->setText("beta.mi");
  ExpectNameTaken();
  // A clash found only when storing returns 2; an unreadable field text returns 3, as shown
  // further down.
  EXPECT_EQ(CommitMIEditor(0, w), 2);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(SetFileExists("alpha.mi"));
  // The entry keeps the name of the file that holds it.
  EXPECT_EQ(Core().MITable(k).Name, "alpha.mi");
}

// An entry that has never been stored is written by Cancel using the record's own values, so
// reading the file back gives 3 steps, not the typed 9. The fixture's stores_ counter records
// exactly one write.
TEST_F(EditorWindowTest, CancelStoresAnMIThatWasNeverStored) {
  const int k = AddMI("New.MI", false);
  Core().MITable(k).FieldSteps = 3;
  DefaultMI& w = Open(k);
  w.Text3[0]->setText("9");  // Cancel keeps the record's values
  QTest::mouseClick(w.Command1[1], Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Core().MITable(k).Name, "new.mi");
  ASSERT_TRUE(SetFileExists("new.mi"));
  ReadMIFile(Core().MISetDir + "new.mi", k);
  EXPECT_EQ(Core().MITable(k).FieldSteps, 3);
  EXPECT_EQ(stores_, 1);

  // Cancel on a stored MI writes nothing.
  DefaultMI& again = Open(k);
  QTest::mouseClick(again.Command1[1], Qt::LeftButton);
  EXPECT_EQ(stores_, 1);
}

// Two unsaved entries named New.MI clash, so Cancel, OK and the close box are all refused and the
// window stays open. Once the name is changed, OK stores other.mi.
TEST_F(EditorWindowTest, TwoNewEntriesCannotBothKeepTheirName) {
  AddMI("New.MI", false);
  const int k = AddMI("New.MI", false);
  DefaultMI& w = Open(k);
  ExpectNameTaken();
  EXPECT_NE(CommitMIEditor(1, w), 0);
  ExpectNameTaken();
  EXPECT_NE(CommitMIEditor(0, w), 0);
  ExpectNameTaken();
  w.close();  // the close box
  EXPECT_TRUE(w.isVisible());
  w.Text1->setText("other");
  EXPECT_EQ(CommitMIEditor(0, w), 0);
  EXPECT_TRUE(SetFileExists("other.mi"));
}

// The close box discards both the typed name and the typed steps. The record stays unchanged, the
// slot is released and nothing is written.
TEST_F(EditorWindowTest, CloseBoxStoresNothing) {
  const int k = AddMI("walk.mi", true);
  DefaultMI& w = Open(k);
  w.Text1->setText("elsewhere");
  w.Text3[0]->setText("5");
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Core().EditorOpen(1), kFalse);
  EXPECT_EQ(Core().MITable(k).Name, "walk.mi");
  EXPECT_EQ(Core().MITable(k).FieldSteps, 0);
  EXPECT_FALSE(SetFileExists("elsewhere.mi"));
  EXPECT_EQ(stores_, 0);
}

// Each read-only copy takes the next free slot. Its record name is wrapped in brackets, its title
// is not, and every field except the name is disabled.
TEST_F(EditorWindowTest, ReadOnlyCopiesCloseWithoutStoringAndReleaseTheirSlot) {
  const int source = AddMI("step.mi", false);
  Core().MITable(source).FieldSteps = 4;
  Core().MITable(source).About = "a step";
  ASSERT_EQ(WriteMIFile(source), 0);
  const std::string file = Core().MISetDir + "step.mi";

  const int e1 = OpenReadOnlyMICopy(file, "step");
  const int e2 = OpenReadOnlyMICopy(file, "step");
  ASSERT_EQ(e1, 1);
  ASSERT_EQ(e2, 2);
  DefaultMI& w1 = MIEditors(e1);
  DefaultMI& w2 = MIEditors(e2);
  const int k1 = Core().EditorMI(e1, 0);
  EXPECT_EQ(Core().MITable(k1).Name, "[step]");
  EXPECT_EQ(w1.windowTitle(), "step");
  EXPECT_EQ(w1.Text2->text(), "a step");
  EXPECT_EQ(w1.Text3[0]->text(), "4");
  EXPECT_FALSE(w1.Text3[0]->isEnabled());
  EXPECT_FALSE(w1.Text2->isEnabled());
  EXPECT_TRUE(w1.Text1->isEnabled());

  // Both copies carry the same name: the close box is refused...
  ExpectNameTaken();
  w1.close();
  EXPECT_TRUE(w1.isVisible());
  // ...while OK and Cancel close them and release their records.
  w1.Text3[0]->setText("99");
  EXPECT_EQ(CommitMIEditor(0, w1), 0);
  EXPECT_EQ(Core().MITable(k1).Used, kFalse);
  EXPECT_EQ(CommitMIEditor(1, w2), 0);
  EXPECT_EQ(Core().MITable(Core().EditorMI(e2, 0)).Used, kFalse);
  EXPECT_EQ(stores_, 0);
  EXPECT_EQ(Core().MITable(source).FieldSteps, 4);
}

// Row 2, column 2 holds component 1 of pair 1 - 3. A text that cannot be read there returns 3 and
// moves the grid's cursor to that cell, while the name, the values and the file remain unchanged.
TEST_F(EditorWindowTest, OkRefusesATextThatDoesNotReadAndChangesNothing) {
  const int k = AddMI("walk.mi", true);
  Core().MITable(k).J(1, 3, 1) = 2;
  DefaultMI& w = Open(k);
  w.Text1->setText("renamed");
  // A rejected key over a selection can leave such a text standing.
  w.Grid1[0]->SetTextMatrix(2, 2, "1,5");
  EXPECT_EQ(CommitMIEditor(0, w), 3);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.Grid1[0]->Row(), 2);
  EXPECT_EQ(w.Grid1[0]->Col(), 2);
  EXPECT_EQ(Core().MITable(k).Name, "walk.mi");
  EXPECT_EQ(Core().MITable(k).J(1, 3, 1), 2);
  EXPECT_TRUE(SetFileExists("walk.mi"));

  // A blank cell is accepted as 0, but "1.5" is not a whole number for intermediate steps, so
  // focus moves to that field. Once it holds "2", OK stores both values.
  w.Grid1[0]->SetTextMatrix(2, 2, "");  // blank reads as 0, like every candidate
  w.Text3[1]->setText("1.5");
  EXPECT_EQ(CommitMIEditor(0, w), 3);
  EXPECT_EQ(QApplication::focusWidget(), w.Text3[1]);
  w.Text3[1]->setText("2");
  EXPECT_EQ(CommitMIEditor(0, w), 0);
  EXPECT_EQ(Core().MITable(k).J(1, 3, 1), 0);
  EXPECT_EQ(Core().MITable(k).IntermediateSteps, 2);
}

// OpenMIEditor returns the slot it used, counting from 1, and returns 0 once all kEditorSlots
// slots are taken.
TEST_F(EditorWindowTest, AllTenSlotsInUseOpenNothing) {
  for (int i = 0; i < kEditorSlots; ++i) {
    const QString name = QStringLiteral("m%1.mi").arg(i);
    EXPECT_EQ(OpenMIEditor(AddMI(name.toStdString(), false)), i + 1);
  }
  EXPECT_EQ(OpenMIEditor(AddMI("extra.mi", false)), 0);
}

}  // namespace
}  // namespace tarsel::testing
