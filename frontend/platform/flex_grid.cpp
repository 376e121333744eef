/*
 * FlexGrid keeps its own current cell in row_ and col_, and every move goes through MoveTo, which
 * emits LeaveCell before changing them. ShowCurrent then gives that cell to Qt's selection model
 * with moving_ raised, so the currentCellChanged handler ignores the echo. Key and mouse handlers
 * work out a target cell with NavigationTarget or FollowPointer, and they stop at once when a slot
 * deletes the grid. StyleCell gives every cell an item, with fixed cells painted as buttons and
 * made unselectable. Geometry leaves the grid in twips.
 */
#include "flex_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "emit_guard.h"
#include "keys.h"
#include "twips.h"

namespace tarsel {

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab moves the focus on to the next control, as from any other control;
  // only clicks and the arrow and page keys move the current cell.
  setTabKeyNavigation(false);
  // Two rows and two columns, with one fixed of each, leave exactly one scrollable cell, (1, 1),
  // which is the starting row_ and col_.
  setRowCount(2);
  setColumnCount(2);
  StyleAll();
  ShowCurrent();
  // Clicks and keys move the cell through MoveTo before Qt would; a move by
  // any other way of Qt's is reported and followed all the same.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    // moving_ is raised whenever the grid itself sets Qt's current index, so those echoes are
    // skipped; negative indexes come when Qt has no current cell.
    if (moving_ || row < 0 || col < 0 || (row == row_ && col == col_))
      return;
    // If a LeaveCell slot deletes the grid, the lambda returns before it writes row_ or col_.
    if (!SurvivesEmit(this, nullptr, [this] { emit LeaveCell(); }))
      return;
    row_ = row;
    col_ = col;
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
}

void FlexGrid::SetRows(int rows) {
  const int old = rowCount();
  const int count = std::max(rows, 0);
  // A current row that goes away leaves its cell first, to the last row kept.
  if (row_ >= count && !MoveTo(std::max(count - 1, 0), col_))
    return;
  // Removing rows can move Qt's current index; moving_ keeps the handler from reporting that as a
  // move of its own.
  moving_ = true;
  setRowCount(count);
  moving_ = false;
  // Only the added rows get new items and styling; the rows that stay keep theirs.
  for (int r = old; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c)
      StyleCell(r, c);
  }
  ShowCurrent();
}

void FlexGrid::SetCols(int cols) {
  const int old = columnCount();
  const int count = std::max(cols, 0);
  if (col_ >= count && !MoveTo(row_, std::max(count - 1, 0)))
    return;
  moving_ = true;
  setColumnCount(count);
  moving_ = false;
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = old; c < columnCount(); ++c)
      StyleCell(r, c);
  }
  ShowCurrent();
}

void FlexGrid::SetFixedRows(int n) {
  // Every cell is restyled, since any cell may switch between fixed and scrollable. row_ and col_
  // stay as they are, and ShowCurrent shows no selection if they are now fixed.
  fixed_rows_ = n;
  StyleAll();
  ShowCurrent();
}

void FlexGrid::SetFixedCols(int n) {
  fixed_cols_ = n;
  StyleAll();
  ShowCurrent();
}

void FlexGrid::SetRow(int row) {
  // Out-of-range values are ignored. A fixed row is allowed here, unlike for keys and clicks.
  if (row >= 0 && row < rowCount())
    MoveTo(row, col_);
}

void FlexGrid::SetCol(int col) {
  if (col >= 0 && col < columnCount())
    MoveTo(row_, col);
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* item = Cell(row, col);
  return item != nullptr ? item->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (QTableWidgetItem* item = Cell(row, col))
    item->setText(text);
}

int FlexGrid::ColWidth(int col) const {
  return twips::ToTwips(columnWidth(col));
}

void FlexGrid::SetColWidth(int col, int twips) {
  if (col >= 0 && col < columnCount())
    setColumnWidth(col, twips::ToPixels(twips));
}

int FlexGrid::CellLeft() const {
  return twips::ToTwips(CurrentRect().left());
}
int FlexGrid::CellTop() const {
  return twips::ToTwips(CurrentRect().top());
}
int FlexGrid::CellWidth() const {
  return twips::ToTwips(CurrentRect().width());
}
int FlexGrid::CellHeight() const {
  return twips::ToTwips(CurrentRect().height());
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  // KeyDown is offered first; a consumed key or a deleted grid ends the handling here.
  if (KeyDownConsumed(*this, *event,
                      [this](int& key_code, int shift) { emit KeyDown(key_code, shift); }))
    return;
  // Characters as typed; Tab moves the focus.
  if (const int character = TypedCharacter(*event); character != 0 && character != key::kTab) {
    event->accept();
    // The event is already accepted, so whether the grid survives the KeyPress slots does not
    // change how Qt treats it.
    SurvivesEmit(this, event, [&] { emit KeyPress(character); });
    return;
  }
  int row = row_;
  int col = col_;
  // Navigation keys never reach Qt's own handler, so each such move passes through MoveTo and
  // LeaveCell.
  if (NavigationTarget(*event, &row, &col)) {
    event->accept();
    MoveTo(row, col, event);
    return;
  }
  QTableWidget::keyPressEvent(event);
}

bool FlexGrid::event(QEvent* event) {
  const bool handled = QTableWidget::event(event);
  // Reported once Qt has finished with the focus event: Qt still works on the
  // widget after its focusInEvent returns, and a slot may delete the grid.
  if (event->type() == QEvent::FocusIn)
    SurvivesEmit(this, event, [this] { emit GotFocus(); });
  return handled;
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  // A press outside the cells or on a fixed cell goes to Qt unchanged; on a scrollable cell MoveTo
  // runs first, and Qt is skipped when the grid was deleted.
  if (FollowPointer(event))
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  // With no button held the move is plain hovering and goes straight to Qt; a drag follows the
  // pointer cell by cell, each step through MoveTo.
  if (event->buttons() == Qt::NoButton || FollowPointer(event))
    QTableWidget::mouseMoveEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  // Click is emitted after Qt's release handling on every release, whether or not the cell
  // changed.
  SurvivesEmit(this, event, [this] { emit Click(); });
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  SurvivesEmit(this, event, [this] { emit DblClick(); });
}

bool FlexGrid::FollowPointer(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || IsFixed(index.row(), index.column()))
    return true;
  return MoveTo(index.row(), index.column(), event);
}

bool FlexGrid::NavigationTarget(const QKeyEvent& event, int* row, int* col) const {
  const bool ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  const int last_row = rowCount() - 1;
  const int last_col = columnCount() - 1;
  const int first_shown = std::max(rowAt(0), 0);
  const int last_shown = rowAt(viewport()->height() - 1);
  // Example: rows 3 to 12 shown gives a page of 9. When the rows end inside the viewport, rowAt
  // returns -1 and last_row stands in. The page is never below 1.
  const int page = std::max((last_shown < 0 ? last_row : last_shown) - first_shown, 1);
  switch (event.key()) {
    case Qt::Key_Up:
      --*row;
      break;
    case Qt::Key_Down:
      ++*row;
      break;
    case Qt::Key_Left:
      --*col;
      break;
    case Qt::Key_Right:
      ++*col;
      break;
    case Qt::Key_PageUp:
      *row -= page;
      break;
    case Qt::Key_PageDown:
      *row += page;
      break;
    case Qt::Key_Home:
      *col = fixed_cols_;
      if (ctrl)
        *row = fixed_rows_;
      break;
    case Qt::Key_End:
      *col = last_col;
      if (ctrl)
        *row = last_row;
      break;
    default:
      return false;
  }
  // With no scrollable cell at all the key goes nowhere.
  if (fixed_rows_ > last_row || fixed_cols_ > last_col) {
    *row = row_;
    *col = col_;
    // The key still counts as handled, so Qt's handler does not move the cell either.
    return true;
  }
  *row = std::clamp(*row, fixed_rows_, last_row);
  *col = std::clamp(*col, fixed_cols_, last_col);
  return true;
}

QTableWidgetItem* FlexGrid::Cell(int row, int col) const {
  // Addresses outside the grid give null, so TextMatrix returns empty text and SetTextMatrix does
  // nothing.
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
    return nullptr;
  return item(row, col);
}

void FlexGrid::StyleCell(int row, int col) {
  QTableWidgetItem* cell = item(row, col);
  // Cells without an item get one here, so after styling every cell inside the grid carries an
  // item.
  if (cell == nullptr) {
    cell = new QTableWidgetItem();
    setItem(row, col, cell);
  }
  const bool fixed = IsFixed(row, col);
  // Fixed cells get no flags, so they are neither enabled nor selectable. Scrollable cells have
  // their colour roles cleared, which undoes the button colours of a cell that has stopped being
  // fixed.
  cell->setFlags(fixed ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (fixed) {
    cell->setBackground(palette().brush(QPalette::Button));
    cell->setForeground(palette().brush(QPalette::ButtonText));
  } else {
    cell->setData(Qt::BackgroundRole, QVariant());
    cell->setData(Qt::ForegroundRole, QVariant());
  }
}

void FlexGrid::StyleAll() {
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c)
      StyleCell(r, c);
  }
}

bool FlexGrid::MoveTo(int row, int col, QEvent* event) {
  // Moving to the cell that is already current emits nothing but still refreshes the view.
  if (row != row_ || col != col_) {
    if (!SurvivesEmit(this, event, [this] { emit LeaveCell(); }))
      return false;
    row_ = row;
    col_ = col;
  }
  ShowCurrent();
  return true;
}

void FlexGrid::ShowCurrent() {
  // A fixed cell may be current but is never shown selected.
  const auto command =
      IsFixed(row_, col_) ? QItemSelectionModel::Clear : QItemSelectionModel::ClearAndSelect;
  // setCurrentIndex fires currentCellChanged synchronously; moving_ makes the handler ignore it.
  moving_ = true;
  selectionModel()->setCurrentIndex(model()->index(row_, col_), command);
  moving_ = false;
}

QRect FlexGrid::CurrentRect() const {
  // With no cell, for instance after SetRows(0), the empty rectangle makes all four cell values 0
  // twips.
  if (Cell(row_, col_) == nullptr)
    return {};
  // The viewport's geometry is its place within the grid, so adding its corner turns viewport
  // positions into the grid's own, past the frame.
  const QPoint origin = viewport()->geometry().topLeft();
  return QRect(origin.x() + columnViewportPosition(col_), origin.y() + rowViewportPosition(row_),
               columnWidth(col_), rowHeight(row_));
}

}  // namespace tarsel
