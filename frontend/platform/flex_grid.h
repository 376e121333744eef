// A flex grid as the micro-instruction editor uses it: a table of texts with
// fixed (header) rows and columns, a current cell addressed by Row and Col
// from 0 (fixed cells included), column widths and cell geometry in twips.
//
// The grid itself never edits a cell: its owner lays a text box over the
// current cell and writes the text back. Keys, clicks, focus, scrolling and
// the leaving of a cell are reported as signals; a slot may delete the grid
// (or its window), and the grid then touches nothing of itself.
//
// Row and Col are always the view's current cell. The program may make a
// fixed cell current; the user's clicks and keys reach only the scrollable
// cells, and every move is reported by LeaveCell first.
#pragma once

#include <QString>
#include <QTableWidget>

namespace tarsel {

class FlexGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  // Counts include the fixed rows and columns.
  int Rows() const { return rowCount(); }
  void SetRows(int rows);
  int Cols() const { return columnCount(); }
  void SetCols(int cols);
  int FixedRows() const { return fixed_rows_; }
  void SetFixedRows(int n);
  int FixedCols() const { return fixed_cols_; }
  void SetFixedCols(int n);

  // The current cell. Setting it to another cell reports LeaveCell first.
  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);

  QString Text() const { return TextMatrix(row_, col_); }
  void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }
  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);

  // Widths and geometry in twips; the cell's position is relative to the
  // grid's own top-left corner.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int CellLeft() const;
  int CellTop() const;
  int CellWidth() const;
  int CellHeight() const;

 signals:
  void Click();
  void DblClick();
  // A key goes down on the grid; set `key_code` to 0 to consume it.
  void KeyDown(int& key_code, int shift);
  // A character is typed on the grid (after KeyDown did not consume the key).
  void KeyPress(int key_ascii);
  void GotFocus();
  // The current cell is about to change; Row and Col still name the old one.
  void LeaveCell();
  void Scroll();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QTableWidgetItem* Cell(int row, int col) const;
  void StyleCell(int row, int col);
  void StyleAll();
  bool IsFixed(int row, int col) const { return row < fixed_rows_ || col < fixed_cols_; }
  // Makes (row, col) current, reporting LeaveCell first when it is another
  // cell; false when a LeaveCell slot deleted the grid.
  bool MoveTo(int row, int col, QEvent* event = nullptr);
  // Gives the view's current index the adapter's current cell.
  void ShowCurrent();
  bool FollowPointer(QMouseEvent* event);
  // The cell a navigation key leads to, kept to the scrollable cells; false
  // for other keys.
  bool NavigationTarget(const QKeyEvent& event, int* row, int* col) const;
  QRect CurrentRect() const;

  int fixed_rows_ = 1;
  int fixed_cols_ = 1;
  int row_ = 1;
  int col_ = 1;
  bool moving_ = false;
};

}  // namespace tarsel
