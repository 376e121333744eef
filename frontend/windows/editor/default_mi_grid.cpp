// The two grids of the editor and the floating cell editor GridText laid
// over the current cell: opening it, its keys, committing it into the cell,
// and fitting the column widths to the texts.
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <algorithm>
#include <iterator>

#include "editor/default_mi.h"
#include "editor/editor_numbers.h"
#include "editor/editor_windows.h"
#include "editor/entry_rules.h"
#include "editor/key_text_box.h"
#include "events.h"
#include "flex_grid.h"
#include "keys.h"
#include "tarsel_core.h"
#include "twips.h"

namespace tarsel {
namespace {

// Pixels a grid row adds to one line of its font: the cell's text margin and
// the grid line. The 8-point form font makes rows of 240 twips, so thirteen
// rows fit a grid of 3495 twips without a scroll bar.
constexpr int kRowPadding = 3;

// Width of a text in twips, with the window font as the template measures it.
int TextWidth(const QString& text) {
  return twips::ToTwips(TemplateMI().fontMetrics().horizontalAdvance(text));
}

// The cell editor lies over the current cell, just inside its grid lines.
void PlaceOver(QWidget& cell_editor, const FlexGrid& grid) {
  const twips::Geometry g = twips::GeometryOf(grid);
  twips::SetGeometry(cell_editor, {g.left + grid.CellLeft(), g.top + grid.CellTop() + 8,
                                   grid.CellWidth() - 8, grid.CellHeight() - 8});
}

bool OnDataCell(const FlexGrid& grid) {
  return grid.Row() >= grid.FixedRows() && grid.Col() >= grid.FixedCols();
}

}  // namespace

void DefaultMI::CreateGrids() {
  const twips::Geometry places[] = {{120, 720, 3855, 3495}, {4140, 720, 3855, 3495}};
  const char* names[] = {"Grid1(0)", "Grid1(1)"};
  const char* roles[] = {"Heisenberg interactions Jx, Jy, Jz of each qubit pair",
                         "Magnetic field parameters of each qubit"};
  for (int g = 0; g < 2; ++g) {
    auto* grid = new FlexGrid(this);
    grid->setObjectName(QString::fromLatin1(names[g]));
    grid->setAccessibleName(QString::fromLatin1(roles[g]));
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->setFocusPolicy(Qt::ClickFocus);
    grid->setTabKeyNavigation(false);
    const int row_height = grid->fontMetrics().height() + kRowPadding;
    grid->verticalHeader()->setMinimumSectionSize(row_height);
    grid->verticalHeader()->setDefaultSectionSize(row_height);
    twips::SetGeometry(*grid, places[g]);
    Grid1[g] = grid;
  }
  Grid1[1]->SetRows(13);
  Grid1[1]->SetCols(2);
  GridText = new editor::KeyTextBox(this);
  GridText->setObjectName(QStringLiteral("GridText"));
  GridText->setAccessibleName(QStringLiteral("Cell value"));
  GridText->setFrame(false);
  GridText->SetTabIsKey(true);
  GridText->setText(QStringLiteral("Text4"));
  twips::SetGeometry(*GridText, {3060, 2400, 1395, 315});
  GridText->hide();
}

void DefaultMI::ConnectGrid(int g) {
  FlexGrid* grid = Grid1[g];
  auto edit_with_cell_text = [this, g] {
    edit_grid_index_ = g;
    MSHFlexGridEdit(*Grid1[g], key::kSpace);
  };
  connect(grid, &FlexGrid::Click, this, edit_with_cell_text);
  connect(grid, &FlexGrid::DblClick, this, edit_with_cell_text);
  connect(grid, &FlexGrid::KeyPress, this, [this, g](int key_ascii) {
    edit_grid_index_ = g;
    MSHFlexGridEdit(*Grid1[g], key_ascii);
  });
  connect(grid, &FlexGrid::KeyDown, this,
          [this, g](int& key_code, int shift) { GridKeyDown(g, key_code, shift); });
  connect(grid, &FlexGrid::GotFocus, this, [this] { CommitCellEditor(); });
  connect(grid, &FlexGrid::LeaveCell, this, [this] { CommitCellEditor(); });
  connect(grid, &FlexGrid::Scroll, this, [this] {
    if (GridText->isVisible())
      PlaceCellEditor();
  });
  if (g == 0) {
    connect(GridText, &editor::KeyTextBox::KeyDown, this,
            [this](int& key_code, int shift) { GridTextKeyDown(key_code, shift); });
    connect(GridText, &editor::KeyTextBox::KeyPress, this,
            [this](int key_ascii) { GridTextKeyPress(key_ascii); });
    connect(GridText, &QLineEdit::textChanged, this, [this] { FitEditColumn(); });
    connect(GridText, &editor::KeyTextBox::LostFocus, this, [this] {
      // Moving the focus anywhere else in the window commits the edit.
      if (!ignore_lost_focus_ && GridText->isVisible())
        EditKeyCode(*Grid1[edit_grid_index_], key::kReturn, 0);
    });
  }
}

void DefaultMI::GridKeyDown(int g, int& key_code, int shift) {
  FlexGrid& grid = *Grid1[g];
  edit_grid_index_ = g;
  const bool ctrl = (shift & kCtrlMask) != 0;
  if (key_code == key::kDelete) {
    MSHFlexGridEdit(grid, -1);
    key_code = 0;
  } else if (ctrl && key_code == 'C') {
    Core().ClipText = grid.Text().toStdString();
    MSHFlexGridEdit(grid, key::kSpace);
    key_code = 0;
  } else if (ctrl && key_code == 'V') {
    // Consumed here, the key types no character on the grid afterwards, so
    // nothing has to skip one.
    GridText->setText(QString::fromStdString(Core().ClipText));
    MSHFlexGridEdit(grid, -2);
    key_code = 0;
  }
}

void DefaultMI::MSHFlexGridEdit(FlexGrid& grid, int key_ascii) {
  // A header cell is not data: the cell editor opens over data cells only.
  if (!OnDataCell(grid))
    return;
  if (key_ascii == -2) {
    GridText->setCursorPosition(static_cast<int>(GridText->text().size()));
  } else if (key_ascii == -1) {
    GridText->setText(QStringLiteral("0"));
    GridText->setCursorPosition(1);
    FitEditColumn();
  } else if (key_ascii >= 0 && key_ascii <= key::kSpace) {
    GridText->setText(grid.Text());
    GridText->setCursorPosition(static_cast<int>(GridText->text().size()));
  } else {
    GridText->setText(QString());
    GridTextKeyPress(key_ascii);
    GridText->setCursorPosition(1);
  }
  PlaceOver(*GridText, grid);
  SetOkDefault(false);
  GridText->show();
  GridText->raise();
  GridText->setFocus();
}

void DefaultMI::GridTextKeyDown(int& key_code, int shift) {
  if (key_code == key::kDelete) {
    const editor::EditOutcome out =
        editor::CellDelete({GridText->text(), GridText->SelStart(), GridText->SelLength()});
    GridText->setText(out.text);
    GridText->setCursorPosition(out.caret);
    key_code = 0;
    return;
  }
  if (shift & kCtrlMask) {
    if (key_code == 'C')
      Core().ClipText = GridText->text().toStdString();
    else if (key_code == 'V')
      GridText->setText(QString::fromStdString(Core().ClipText));
    key_code = 0;
    return;
  }
  if (shift & kShiftMask) {
    key_code = 0;  // no selection by Shift and the arrow keys
    return;
  }
  if (key_code <= key::kDown) {
    const int acted_on[] = {key::kEscape, key::kReturn, key::kUp, key::kDown, key::kTab};
    const bool handled =
        std::find(std::begin(acted_on), std::end(acted_on), key_code) != std::end(acted_on);
    EditKeyCode(*Grid1[edit_grid_index_], key_code, shift);
    if (handled)
      key_code = 0;
  }
}

void DefaultMI::GridTextKeyPress(int key_ascii) {
  const editor::EditOutcome out = editor::CellCharacter(
      {GridText->text(), GridText->SelStart(), GridText->SelLength()}, key_ascii);
  GridText->setText(out.text);
  GridText->setCursorPosition(out.caret);
}

void DefaultMI::EditKeyCode(FlexGrid& grid, int key_code, int /*shift*/) {
  switch (key_code) {
    case key::kEscape:
      ignore_lost_focus_ = true;
      GridText->hide();
      SetOkDefault(true);
      grid.setFocus();
      ignore_lost_focus_ = false;
      break;
    case key::kReturn:
      CommitAndFocusGrid(grid);
      break;
    case key::kUp:
      CommitAndFocusGrid(grid);
      DoEvents();
      if (grid.Row() > grid.FixedRows())
        grid.SetRow(grid.Row() - 1);
      break;
    case key::kDown:
      CommitAndFocusGrid(grid);
      DoEvents();
      if (grid.Row() < grid.Rows() - 1)
        grid.SetRow(grid.Row() + 1);
      break;
    case key::kTab:
      CommitAndFocusGrid(grid);
      DoEvents();
      if (grid.Col() < grid.Cols() - 1)
        grid.SetCol(grid.Col() + 1);
      break;
    default:
      return;  // Left, Right, Home, End, Backspace: the text box's own keys
  }
  FitEditColumn();
}

void DefaultMI::CommitAndFocusGrid(FlexGrid& grid) {
  // Giving the grid the focus commits through its GotFocus; a window that is
  // not active gets no focus event, so the commit is made here then.
  ignore_lost_focus_ = true;
  grid.setFocus();
  CommitCellEditor();
  ignore_lost_focus_ = false;
}

void DefaultMI::CommitCellEditor() {
  if (!GridText->isVisible())
    return;
  Grid1[edit_grid_index_]->SetText(GridText->text());
  const bool was_ignoring = ignore_lost_focus_;
  ignore_lost_focus_ = true;
  GridText->hide();
  ignore_lost_focus_ = was_ignoring;
  SetOkDefault(true);
}

void DefaultMI::ResetCellEditor() {
  ignore_lost_focus_ = true;
  GridText->hide();
  ignore_lost_focus_ = false;
  SetOkDefault(true);
}

void DefaultMI::SetOkDefault(bool is_default) {
  ok_is_default_ = is_default;
  Command1[0]->setDefault(is_default);
}

void DefaultMI::FitEditColumn() {
  FlexGrid& grid = *Grid1[edit_grid_index_];
  FitColumn(edit_grid_index_, grid.Col(), TextWidth(GridText->text()));
  PlaceCellEditor();
}

void DefaultMI::FitAllColumns() {
  for (int g = 0; g < 2; ++g) {
    for (int c = Grid1[g]->FixedCols(); c < Grid1[g]->Cols(); ++c)
      FitColumn(g, c, std::nullopt);
  }
}

void DefaultMI::FitColumn(int g, int col, std::optional<int> editor_text_width) {
  FlexGrid& grid = *Grid1[g];
  if (col < grid.FixedCols() || col >= grid.Cols())
    return;
  int widest = 0;
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
    widest = std::max(widest, TextWidth(grid.TextMatrix(r, col)));
  const double lower = Core().GridDataColWidth(g);
  const double wanted = editor_text_width
                            ? editor::MaxOf(lower, widest + 120, *editor_text_width + 120)
                            : editor::MaxOf(lower, widest + 120);
  const double upper = twips::GeometryOf(grid).width - grid.ColWidth(0) - 120;
  grid.SetColWidth(col, editor::RoundEven(editor::MinOf(wanted, upper)));
}

void DefaultMI::PlaceCellEditor() {
  PlaceOver(*GridText, *Grid1[edit_grid_index_]);
}

}  // namespace tarsel
