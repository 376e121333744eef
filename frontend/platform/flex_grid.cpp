#include "flex_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "keys.h"
#include "twips.h"

namespace tarsel {

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setRowCount(2);
  setColumnCount(2);
  StyleAll();
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (moving_ || row < 0 || col < 0 || (row == row_ && col == col_))
      return;
    emit LeaveCell();
    row_ = row;
    col_ = col;
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
}

void FlexGrid::SetRows(int rows) {
  const int old = rowCount();
  setRowCount(std::max(rows, 0));
  for (int r = old; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c)
      StyleCell(r, c);
  }
  if (row_ >= rowCount())
    row_ = std::max(rowCount() - 1, 0);
}

void FlexGrid::SetCols(int cols) {
  const int old = columnCount();
  setColumnCount(std::max(cols, 0));
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = old; c < columnCount(); ++c)
      StyleCell(r, c);
  }
  if (col_ >= columnCount())
    col_ = std::max(columnCount() - 1, 0);
}

void FlexGrid::SetFixedRows(int n) {
  fixed_rows_ = n;
  StyleAll();
}

void FlexGrid::SetFixedCols(int n) {
  fixed_cols_ = n;
  StyleAll();
}

void FlexGrid::SetRow(int row) {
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
  if (KeyDownConsumed(*event, [this](int& key_code, int shift) { emit KeyDown(key_code, shift); }))
    return;
  const QString text = event->text();
  // Characters as typed; Tab moves the focus and Delete types nothing.
  if (text.size() == 1 && text[0].unicode() < 256 && text[0] != QChar('\t') &&
      text[0].unicode() != 127 && (event->modifiers() & Qt::ControlModifier) == 0) {
    emit KeyPress(text[0].unicode());
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  emit GotFocus();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  emit DblClick();
}

QTableWidgetItem* FlexGrid::Cell(int row, int col) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
    return nullptr;
  return item(row, col);
}

void FlexGrid::StyleCell(int row, int col) {
  QTableWidgetItem* cell = item(row, col);
  if (cell == nullptr) {
    cell = new QTableWidgetItem();
    setItem(row, col, cell);
  }
  const bool fixed = row < fixed_rows_ || col < fixed_cols_;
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

void FlexGrid::MoveTo(int row, int col) {
  if (row != row_ || col != col_) {
    emit LeaveCell();
    row_ = row;
    col_ = col;
  }
  moving_ = true;
  if (row >= fixed_rows_ && col >= fixed_cols_) {
    setCurrentCell(row, col);
  } else {
    clearSelection();
  }
  moving_ = false;
}

QRect FlexGrid::CurrentRect() const {
  if (Cell(row_, col_) == nullptr)
    return {};
  const QPoint origin = viewport()->geometry().topLeft();
  return QRect(origin.x() + columnViewportPosition(col_), origin.y() + rowViewportPosition(row_),
               columnWidth(col_), rowHeight(row_));
}

}  // namespace tarsel
