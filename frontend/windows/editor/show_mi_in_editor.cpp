// ShowMIInEditor: fills an editor's controls from its record.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "editor/default_mi.h"
#include "editor/editor_numbers.h"
#include "editor/editor_windows.h"
#include "editor/key_text_box.h"
#include "flex_grid.h"
#include "number_text.h"
#include "paths.h"
#include "tarsel_core.h"
#include "twips.h"

namespace tarsel {
namespace {

QString Cell(double value) {
  return QString::fromStdString(editor::CellText(value));
}

// After the header row there is one row per pair i<j, so n*(n-1)/2 + 1 rows in all. For n=3, rows
// 1 to 3 hold "1 - 2", "1 - 3" and "2 - 3", with J's three components in columns 1 to 3.
void FillCouplings(FlexGrid& grid, const MIRecord& record, int n) {
  // Moves the current row to the header, which exists at every row count, before the row count is
  // changed.
  grid.SetRow(0);
  grid.SetRows(n * (n - 1) / 2 + 1);
  int row = 1;
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j, ++row) {
      grid.SetTextMatrix(row, 0, QStringLiteral("%1 - %2").arg(i).arg(j));
      for (int c = 1; c <= 3; ++c)
        grid.SetTextMatrix(row, c, Cell(record.J(i, j, c - 1)));
    }
  }
}

// One column per qubit follows a 600-twip label column. The grid width less 120 twips and that
// label column is shared by at most three columns, so with more than three qubits the columns
// together exceed the grid's width.
void FillFields(FlexGrid& grid, const MIRecord& record, int n) {
  const TarselCore& core = Core();
  grid.SetCols(n + 1);
  grid.SetColWidth(0, 600);
  const double width =
      (twips::GeometryOf(grid).width - 120.0 - grid.ColWidth(0)) / editor::IntMin(n, 3);
  for (int q = 1; q <= n; ++q) {
    grid.SetColWidth(q, editor::RoundEven(width));
    grid.SetTextMatrix(0, q, QString::number(q));
    // Row r shows the field parameter at FieldColumnOrder(r-1), so with the order set in
    // InitApplication, row 4 shows parameter 9.
    for (int r = 1; r <= kFieldParameters; ++r)
      grid.SetTextMatrix(r, q, Cell(record.Field(q, core.FieldColumnOrder(r - 1))));
  }
}

// Combo1 is shown for INITIALIZE only; it holds the record's initial state
// for every MI, so that OK keeps the value it does not show.
void ShowInitialState(DefaultMI& editor, const MIRecord& record) {
  // Compares case-insensitively, so "initialize" also shows the combo.
  const bool initialize = editor.Text1->text().toUpper() == QStringLiteral("INITIALIZE");
  editor.Combo1->setVisible(initialize);
  editor.Text1->setEnabled(!initialize);
  // An InitialState outside the list leaves no entry selected (index -1).
  const int index = record.InitialState >= 0 && record.InitialState < editor.Combo1->count()
                        ? record.InitialState
                        : -1;
  editor.Combo1->setCurrentIndex(index);
  if (initialize)
    editor.Combo1Click();  // setting the list index clicks it
}

}  // namespace

// Fills editor e from the record of its first MI slot. The cell editor is reset before the grids
// are filled; then come the step fields, the enabling, the options and the initial state.
void ShowMIInEditor(int e) {
  TarselCore& core = Core();
  DefaultMI& editor = MIEditors(e);
  const MIRecord& record = core.MITable(core.EditorMI(e, 0));
  const int n = core.QubitCount;
  editor.ResetCellEditor();
  FillCouplings(*editor.Grid1[0], record, n);
  FillFields(*editor.Grid1[1], record, n);

  editor.Text3[0]->setText(QString::number(record.FieldSteps));
  editor.Text3[1]->setText(QString::number(record.IntermediateSteps));
  editor.Text3[2]->setText(QString::fromStdString(ValueText(record.TimeStep)));
  // Only the edit boxes and the two option buttons follow the editor's editable flag; the grids
  // and Check1 are left as they are.
  const bool editable = core.EditorEditable(e) != kFalse;
  for (QWidget* w : {static_cast<QWidget*>(editor.Text3[0]), static_cast<QWidget*>(editor.Text3[1]),
                     static_cast<QWidget*>(editor.Text3[2]), static_cast<QWidget*>(editor.Text1),
                     static_cast<QWidget*>(editor.Text2), static_cast<QWidget*>(editor.Option1[0]),
                     static_cast<QWidget*>(editor.Option1[1])})
    w->setEnabled(editable);
  // Any TimeStepMode other than 0 selects the second option.
  editor.Option1[record.TimeStepMode == 0 ? 0 : 1]->setChecked(true);
  editor.Check1->setChecked(record.CheckNorm != 0);
  ShowInitialState(editor, record);

  // Reads the three fields, so that later changes start from these values;
  // the time shown is the record's own product.
  editor.UpdateExecutionTime();
  // For example, 100 field steps, a time step of 0.01 and 5 intermediate steps show 5.
  const double time = record.FieldSteps * record.TimeStep * record.IntermediateSteps;
  editor.Text3[3]->setText(QString::fromStdString(ValueText(time)));
  editor.FitAllColumns();
}

}  // namespace tarsel
