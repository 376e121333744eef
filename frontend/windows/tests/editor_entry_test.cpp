// Number entry key by key through the real text boxes: the step and
// time-step fields, the cell editor, and the grid keys that open and commit
// it.
#include "editor_fixture.h"

namespace tarsel::testing {
namespace {

// Keys as the tables write them: characters are typed; "\b" Backspace,
// "\x7f" Delete, "\x03" Ctrl+C, "\x16" Ctrl+V, "\x1b" Esc, "E" with Shift.
void TypeKeys(QWidget* box, const std::string& keys) {
  for (char c : keys) {
    switch (c) {
      case '\b':
        QTest::keyClick(box, Qt::Key_Backspace);
        break;
      case '\x7f':
        QTest::keyClick(box, Qt::Key_Delete);
        break;
      case '\x03':
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        break;
      case '\x16':
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
      case '\x1b':
        QTest::keyClick(box, Qt::Key_Escape);
        break;
      case 'E':
        QTest::keyClick(box, 'E', Qt::ShiftModifier);
        break;
      default:
        QTest::keyClick(box, c);
    }
  }
}

void Prepare(editor::KeyTextBox& box, const char* text, int pos, int sel) {
  box.setFocus();
  box.setText(QString::fromLatin1(text));
  if (sel > 0)
    box.setSelection(pos, sel);
  else
    box.setCursorPosition(pos);
}

struct KeyRow {
  int field;  // Text3 index; -1 the cell editor
  const char* start;
  int pos;
  int sel;
  std::string keys;
  const char* clip;  // ClipText before the keys
  const char* text;
  int caret;
};

class EditorEntryTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    k_ = AddMI("walk.mi", true);
    w_ = &Open(k_);
  }
  void Run(const KeyRow& row) {
    SCOPED_TRACE(::testing::Message() << "field " << row.field << " text \"" << row.start
                                      << "\" keys \"" << Printable(row.keys) << "\"");
    Core().ClipText = row.clip;
    editor::KeyTextBox* box = row.field >= 0 ? w_->Text3[row.field] : w_->GridText;
    if (row.field < 0) {
      w_->Grid1[1]->SetRow(1);
      w_->Grid1[1]->SetCol(1);
      w_->Grid1[1]->SetText(QString::fromLatin1(row.start));
      w_->Grid1[1]->setFocus();
      QTest::keyClick(w_->Grid1[1], Qt::Key_Space);  // opens with the cell's text
      ASSERT_TRUE(box->isVisible());
    }
    Prepare(*box, row.start, row.pos, row.sel);
    TypeKeys(box, row.keys);
    EXPECT_EQ(box->text().toStdString(), row.text);
    EXPECT_EQ(box->cursorPosition(), row.caret);
  }
  int k_ = 0;
  DefaultMI* w_ = nullptr;
};

TEST_F(EditorEntryTest, FieldKeys) {
  const KeyRow rows[] = {
      // Typing over "0" replaces it.
      {2, "0", 1, 0, "5", "0", "5", 1},
      {0, "0", 0, 0, "5", "0", "5", 1},
      {0, " 0 ", 3, 0, "7", "0", "7", 1},
      // Inserting at the caret; a rejected key moves the caret on all the same.
      {0, "12", 1, 0, "3", "0", "132", 2},
      {0, "12", 0, 0, "x", "0", "12", 1},
      {0, "12", 2, 0, ".", "0", "12", 2},
      {2, "1.5", 3, 0, "e-3", "0", "1.5e-3", 6},
      // A rejected key over a selection still removes the selection.
      {0, "123", 1, 1, "x", "0", "13", 2},
      // Backspace; at the start it turns the whole text into "0".
      {0, "25", 2, 0, "\b", "0", "2", 1},
      {0, "25", 0, 0, "\b", "0", "0", 1},
      {1, "7", 1, 0, "\b", "0", "0", 0},
      // Delete with a selection: removed unchecked, caret one further.
      {0, "1234", 0, 2, "\x7f", "0", "34", 1},
      {2, "12", 0, 2, "\x7f", "0", "0", 1},
      // Delete with nothing selected: the character after the caret, checked.
      {0, "1234", 1, 0, "\x7f", "0", "134", 1},
      {0, "12", 2, 0, "\x7f", "0", "12", 2},
      // Ctrl+V checks ClipText with the field's own check.
      {0, "10", 0, 0, "\x16", "1.e-3", "10", 1},
      {2, "10", 0, 0, "\x16", "1.e-3", "1.e-3", 1},
      {1, "10", 1, 0, "\x16", "", "0", 1},
      // Esc is a character too, and rejected.
      {0, "10", 1, 0, "\x1b", "0", "10", 2},
  };
  for (const KeyRow& row : rows)
    Run(row);
}

TEST_F(EditorEntryTest, CtrlCCopiesIntoTheEditorsOwnBuffer) {
  Prepare(*w_->Text3[1], "42", 0, 0);
  TypeKeys(w_->Text3[1], "\x03");
  EXPECT_EQ(Core().ClipText, "42");
  Prepare(*w_->Text3[3], "1.e+1", 0, 0);  // the execution time can be copied
  TypeKeys(w_->Text3[3], "\x03");
  EXPECT_EQ(Core().ClipText, "1.e+1");
  TypeKeys(w_->Text3[3], "5\x7f");  // but not typed into
  EXPECT_EQ(w_->Text3[3]->text(), "1.e+1");
}

TEST_F(EditorEntryTest, ExecutionTimeFollowsEveryChange) {
  Prepare(*w_->Text3[0], "0", 1, 0);
  TypeKeys(w_->Text3[0], "100");
  Prepare(*w_->Text3[1], "0", 1, 0);
  TypeKeys(w_->Text3[1], "10");
  Prepare(*w_->Text3[2], "0", 1, 0);
  TypeKeys(w_->Text3[2], ".01");
  EXPECT_EQ(w_->Text3[3]->text(), "1.e+1");
  Prepare(*w_->Text3[0], "100", 0, 1);
  TypeKeys(w_->Text3[0], "\x7f");
  EXPECT_EQ(w_->Text3[3]->text(), "0.e+0");  // "00" steps
  TypeKeys(w_->Text3[0], "\x16");            // ClipText "0" still
  TypeKeys(w_->Text3[0], "3");
  EXPECT_EQ(w_->Text3[3]->text(), "3.e-1");
}

TEST_F(EditorEntryTest, CellEditorKeys) {
  const KeyRow rows[] = {
      {-1, "0", 1, 0, "5", "0", "5", 1},
      {-1, "12", 0, 0, "\b", "0", "0", 1},
      {-1, "12", 2, 0, "\b", "0", "1", 1},
      // A rejected Backspace goes two places left ("1,23" holds two values).
      {-1, "1,2,3", 4, 0, "\b", "0", "1,2,3", 2},
      {-1, "12", 2, 0, "x", "0", "12", 2},
      {-1, "0", 1, 0, "x", "0", "0", 0},
      // Delete takes the selection and the character after it.
      {-1, "1234", 0, 2, "\x7f", "0", "4", 0},
      {-1, "1234", 1, 0, "\x7f", "0", "134", 1},
      {-1, "5", 0, 1, "\x7f", "0", "0", 0},
      // Shift types capitals; Ctrl+V takes ClipText unchecked.
      {-1, "1", 1, 0, "E5", "0", "1E5", 3},
      {-1, "1", 1, 0, "\x16", "2.5", "2.5", 3},
  };
  for (const KeyRow& row : rows)
    Run(row);
  TypeKeys(w_->GridText, "\x03");
  EXPECT_EQ(Core().ClipText, "2.5");
}

class EditorGridTest : public EditorEntryTest {
 protected:
  FlexGrid& Fields() { return *w_->Grid1[1]; }
  void At(int row, int col) {
    Fields().SetRow(row);
    Fields().SetCol(col);
    Fields().setFocus();
  }
};

TEST_F(EditorGridTest, ClickAndTypingStartEditing) {
  FlexGrid& g = Fields();
  g.SetTextMatrix(2, 2, "7.5e+0");
  const QRect cell(g.columnViewportPosition(2) + 3, g.rowViewportPosition(2) + 3, 4, 4);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
  ASSERT_TRUE(w_->GridText->isVisible());
  EXPECT_EQ(w_->EditGridIndex(), 1);
  EXPECT_EQ(w_->GridText->text(), "7.5e+0");
  EXPECT_FALSE(w_->OkIsDefault());
  QTest::keyClick(w_->GridText, Qt::Key_Escape);
  EXPECT_FALSE(w_->GridText->isVisible());
  EXPECT_TRUE(w_->OkIsDefault());
  EXPECT_EQ(g.TextMatrix(2, 2), "7.5e+0");

  QTest::keyClick(&g, '4');
  EXPECT_EQ(w_->GridText->text(), "4");
  QTest::keyClick(w_->GridText, Qt::Key_Return);
  EXPECT_EQ(g.TextMatrix(2, 2), "4");
  EXPECT_FALSE(w_->GridText->isVisible());

  // A first character that is rejected opens the editor empty; Enter writes
  // the empty text, which OK stores as 0.
  QTest::keyClick(&g, 'x');
  EXPECT_EQ(w_->GridText->text(), "");
  QTest::keyClick(w_->GridText, Qt::Key_Return);
  EXPECT_EQ(g.TextMatrix(2, 2), "");
  EXPECT_EQ(CommitMIEditor(0, *w_), 0);
  EXPECT_EQ(Core().MITable(k_).Field(2, kHx1), 0);
}

TEST_F(EditorGridTest, GridKeysDeleteCopyAndPaste) {
  FlexGrid& g = Fields();
  At(3, 1);
  g.SetText("9.e+0");
  QTest::keyClick(&g, Qt::Key_Delete);
  EXPECT_EQ(w_->GridText->text(), "0");
  QTest::keyClick(w_->GridText, Qt::Key_Escape);
  QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Core().ClipText, "9.e+0");
  EXPECT_EQ(w_->GridText->text(), "9.e+0");
  QTest::keyClick(w_->GridText, Qt::Key_Escape);
  At(4, 1);
  QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w_->GridText->text(), "9.e+0");
  EXPECT_EQ(w_->GridText->cursorPosition(), 5);
  QTest::keyClick(w_->GridText, Qt::Key_Return);
  EXPECT_EQ(g.TextMatrix(4, 1), "9.e+0");
  // No character follows the paste: the next key edits as usual.
  QTest::keyClick(&g, '2');
  EXPECT_EQ(w_->GridText->text(), "2");
}

TEST_F(EditorGridTest, NavigationKeysCommitAndStopAtTheEdges) {
  FlexGrid& g = Fields();
  const int last_col = g.Cols() - 1;
  const struct {
    int row, col;
    Qt::Key key;
    int row_after, col_after;
  } moves[] = {
      {1, 1, Qt::Key_Up, 1, 1},     {2, 1, Qt::Key_Up, 1, 1},
      {12, 1, Qt::Key_Down, 12, 1}, {5, 1, Qt::Key_Down, 6, 1},
      {1, 1, Qt::Key_Tab, 1, 2},    {1, last_col, Qt::Key_Tab, 1, last_col},
      {7, 2, Qt::Key_Return, 7, 2},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(::testing::Message() << m.row << "," << m.col << " key " << m.key);
    At(m.row, m.col);
    QTest::keyClick(&g, '3');
    QTest::keyClick(w_->GridText, m.key);
    EXPECT_FALSE(w_->GridText->isVisible());
    EXPECT_EQ(g.TextMatrix(m.row, m.col), "3");
    EXPECT_EQ(g.Row(), m.row_after);
    EXPECT_EQ(g.Col(), m.col_after);
    EXPECT_EQ(QApplication::focusWidget(), &g);
  }
}

TEST_F(EditorGridTest, LeavingTheCellEditorCommitsIt) {
  At(2, 3);
  QTest::keyClick(&Fields(), '8');
  w_->Text2->setFocus();
  EXPECT_EQ(Fields().TextMatrix(2, 3), "8");
  EXPECT_FALSE(w_->GridText->isVisible());
  // OK with the editor open writes its text into the cell first.
  At(3, 3);
  QTest::keyClick(&Fields(), '6');
  EXPECT_EQ(CommitMIEditor(0, *w_), 0);
  EXPECT_EQ(Core().MITable(k_).Field(3, kHx1), 8);
  EXPECT_EQ(Core().MITable(k_).Field(3, kOmegaX), 6);
}

TEST_F(EditorGridTest, HeaderCellsAreNotEdited) {
  FlexGrid& couplings = *w_->Grid1[0];
  EXPECT_EQ(couplings.Row(), 0);  // as the editor opens
  couplings.setFocus();
  QTest::keyClick(&couplings, '5');
  EXPECT_FALSE(w_->GridText->isVisible());
  EXPECT_EQ(couplings.TextMatrix(0, 1), "Jx");
}

TEST_F(EditorGridTest, EnterPressesOkUnlessTheCellEditorIsOpen) {
  At(1, 1);
  QTest::keyClick(&Fields(), '2');
  QTest::keyClick(w_->GridText, Qt::Key_Return);  // commits only
  EXPECT_TRUE(w_->isVisible());
  QTest::keyClick(&Fields(), Qt::Key_Return);  // OK
  EXPECT_FALSE(w_->isVisible());
  EXPECT_EQ(Core().MITable(k_).Field(1, kHx0), 2);
}

}  // namespace
}  // namespace tarsel::testing
