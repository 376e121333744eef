/*
 * Checks FlexGrid through its public calls and simulated input. It covers cell texts addressed
 * from row and column 0, the LeaveCell report that precedes each move of the current cell, and
 * widths and geometry in twips. It also covers key and click signals, moves out of fixed cells,
 * and shrinking the grid. The fixture builds a 4 x 3 grid with one fixed row and column. The last
 * test builds grids inside a window and deletes them from slots.
 */
#include "flex_grid.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "deleting_slot.h"
#include "keys.h"

namespace tarsel {
namespace {

// A grid like the field grid of the editor: a fixed first row and column.
class FlexGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetRows(4);
    grid.SetCols(3);
    grid.SetTextMatrix(0, 0, "Qubit");
    // Scrollable cells get their row and column as text, so cell (2, 1) holds "21" and the tests
    // can tell cells apart by text.
    for (int r = 1; r < 4; ++r) {
      for (int c = 1; c < 3; ++c)
        grid.SetTextMatrix(r, c, QString("%1%2").arg(r).arg(c));
    }
    grid.resize(300, 200);
  }
  FlexGrid grid;
};

TEST_F(FlexGridTest, TextsAreAddressedFromZeroFixedCellsIncluded) {
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Cols(), 3);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_EQ(grid.TextMatrix(0, 0), "Qubit");
  EXPECT_EQ(grid.TextMatrix(2, 1), "21");
  // Reading outside the grid gives an empty text.
  EXPECT_EQ(grid.TextMatrix(9, 9), "");
  grid.SetRow(3);
  grid.SetCol(2);
  EXPECT_EQ(grid.Text(), "32");
  grid.SetText("0");
  EXPECT_EQ(grid.TextMatrix(3, 2), "0");
  // Shrinking to 2 rows drops row 3, where the current cell was.
  grid.SetRows(2);
  EXPECT_EQ(grid.Row(), 1);  // the current row stays inside the grid
  grid.SetRows(5);
  EXPECT_EQ(grid.TextMatrix(4, 2), "");
  // A row added by growing keeps column 0 fixed: its cell there is not selectable, while the one
  // in column 1 is.
  EXPECT_FALSE(grid.item(4, 0)->flags() & Qt::ItemIsSelectable);
  EXPECT_TRUE(grid.item(4, 1)->flags() & Qt::ItemIsSelectable);
}

TEST_F(FlexGridTest, LeaveCellComesBeforeTheCurrentCellMoves) {
  grid.SetRow(1);
  grid.SetCol(1);
  QList<QString> left;
  QObject::connect(&grid, &FlexGrid::LeaveCell, [&] { left << grid.Text(); });
  grid.SetRow(2);
  grid.SetRow(2);  // no move, no report
  grid.SetRow(0);  // a fixed row may be current
  // The first SetRow(2) reports "11", the cell being left; the repeated call reports nothing;
  // SetRow(0) reports "21".
  EXPECT_EQ(left, (QList<QString>{"11", "21"}));
  EXPECT_EQ(grid.Row(), 0);
}

TEST_F(FlexGridTest, WidthsAndCellGeometryInTwips) {
  grid.SetColWidth(0, 600);
  // 1045 twips at 15 per pixel is 69.67 pixels; the grid keeps whole pixels, so it reads back 70 *
  // 15 = 1050.
  grid.SetColWidth(1, 1045);
  EXPECT_EQ(grid.ColWidth(0), 600);
  EXPECT_EQ(grid.ColWidth(1), 1050);  // whole pixels: 70
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.SetRow(1);
  grid.SetCol(1);
  // Cell geometry is in twips relative to the grid widget, so it includes the viewport's offset
  // and the fixed column's width or the fixed row's height.
  EXPECT_EQ(grid.CellLeft(), grid.ColWidth(0) + grid.viewport()->x() * 15);
  EXPECT_EQ(grid.CellWidth(), 1050);
  EXPECT_EQ(grid.CellTop(), (grid.viewport()->y() + grid.rowHeight(0)) * 15);
  EXPECT_EQ(grid.CellHeight(), grid.rowHeight(1) * 15);
}

TEST_F(FlexGridTest, KeysClicksAndFocusAreReported) {
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.SetRow(1);
  grid.SetCol(1);
  QSignalSpy presses(&grid, &FlexGrid::KeyPress);
  QList<int> downs;
  QObject::connect(&grid, &FlexGrid::KeyDown, [&](int& key_code, int) {
    downs << key_code;
    // Zeroing the code consumes Delete, so of the three keys only 5 reaches KeyPress, while Down
    // still moves the current cell from row 1 to row 2.
    if (key_code == key::kDelete)
      key_code = 0;
  });
  QTest::keyClick(&grid, Qt::Key_5);
  QTest::keyClick(&grid, Qt::Key_Delete);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(downs, (QList<int>{'5', key::kDelete, key::kDown}));
  ASSERT_EQ(presses.count(), 1);
  EXPECT_EQ(presses.at(0).at(0).toInt(), '5');
  EXPECT_EQ(grid.Row(), 2);  // the grid moved its current cell as usual

  QSignalSpy clicks(&grid, &FlexGrid::Click);
  QSignalSpy leaves(&grid, &FlexGrid::LeaveCell);
  const QRect cell = grid.visualItemRect(grid.item(3, 2));
  // Clicking cell (3, 2) from (2, 1) is one move: it gives one Click and one LeaveCell.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(leaves.count(), 1);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
}

// The program may make a fixed cell current; a click or a key afterwards must
// reach a scrollable cell, report the move, and leave the header untouched.
// The view's current cell is the adapter's at every step.
TEST_F(FlexGridTest, FromAFixedCellUserMovesReachScrollableCellsAndAreReported) {
  // Each case puts the current cell on a fixed cell by program, acts as the user would, and names
  // the cell where the move must end.
  struct Case {
    const char* what;
    int row, col;  // set by the program
    std::function<void(FlexGrid&)> act;
    int to_row, to_col;
  };
  const auto click = [](int row, int col) {
    return [row, col](FlexGrid& g) {
      QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                        g.visualItemRect(g.item(row, col)).center());
    };
  };
  const auto press = [](Qt::Key key) { return [key](FlexGrid& g) { QTest::keyClick(&g, key); }; };
  const Case cases[] = {
      {"click on the cell below the current header cell", 0, 1, click(1, 1), 1, 1},
      {"click on another cell", 0, 1, click(2, 2), 2, 2},
      {"Down from the header row", 0, 2, press(Qt::Key_Down), 1, 2},
      {"Up from the header row", 0, 1, press(Qt::Key_Up), 1, 1},
      {"Right from the fixed column", 2, 0, press(Qt::Key_Right), 2, 1},
      {"Home from the corner", 0, 0, press(Qt::Key_Home), 1, 1},
      {"End from the fixed column", 3, 0, press(Qt::Key_End), 3, 2},
  };
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The header text is reset in every case, so the final check shows that typing went to the new
    // cell and not into row 0.
    grid.SetTextMatrix(0, 1, "header");
    grid.SetRow(c.row);
    grid.SetCol(c.col);
    EXPECT_EQ(grid.currentRow(), c.row);
    EXPECT_EQ(grid.currentColumn(), c.col);
    QList<QPoint> left;
    // The connection is removed after each act, so one case's reports never reach the next case's
    // list.
    const auto connection = QObject::connect(&grid, &FlexGrid::LeaveCell,
                                             [&] { left << QPoint(grid.Col(), grid.Row()); });
    c.act(grid);
    QObject::disconnect(connection);
    // Exactly one report is expected, naming the fixed cell set by the program (the QPoint holds
    // column, then row).
    EXPECT_EQ(left, QList<QPoint>{QPoint(c.col, c.row)});
    EXPECT_EQ(grid.Row(), c.to_row);
    EXPECT_EQ(grid.Col(), c.to_col);
    EXPECT_EQ(grid.currentRow(), c.to_row);
    EXPECT_EQ(grid.currentColumn(), c.to_col);
    grid.SetText("typed");
    EXPECT_EQ(grid.TextMatrix(c.to_row, c.to_col), "typed");
    EXPECT_EQ(grid.TextMatrix(0, 1), "header");
  }
}

TEST_F(FlexGridTest, KeysStopAtTheEdgeOfTheScrollableCells) {
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.SetRow(1);
  grid.SetCol(1);
  QSignalSpy leaves(&grid, &FlexGrid::LeaveCell);
  // From (1, 1), Up and Left would enter the fixed row or column, so the cell stays and nothing is
  // reported.
  QTest::keyClick(&grid, Qt::Key_Up);
  QTest::keyClick(&grid, Qt::Key_Left);
  EXPECT_EQ(leaves.count(), 0);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  // Ctrl+End moves to (3, 2), the last scrollable cell, with one report; Down and Right there add
  // none.
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&grid, Qt::Key_Down);
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(leaves.count(), 1);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_EQ(grid.currentColumn(), 2);
}

TEST_F(FlexGridTest, AShrinkingGridLeavesTheCurrentCellFirst) {
  grid.SetRow(3);
  grid.SetCol(2);
  QList<QString> left;
  QObject::connect(&grid, &FlexGrid::LeaveCell, [&] { left << grid.Text(); });
  // Dropping row 3 moves the current cell up to (2, 2), reported while the text still reads "32";
  // dropping column 2 then moves it to (2, 1), reported as "22".
  grid.SetRows(3);
  grid.SetCols(2);
  EXPECT_EQ(left, (QList<QString>{"32", "22"}));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.currentColumn(), 1);
}

// Every signal that an event handler of the grid emits, answered by a slot that
// deletes the grid or its whole window.
TEST(FlexGridDeletedBySlot, NoHandlerTouchesTheGridAfterItsSignal) {
  using testing::DeleteOnSignal;
  using Case = testing::DeletingSlotCase<FlexGrid>;
  // Shared by the three LeaveCell cases, which differ only in what moves the current cell.
  const auto on_leave = [](FlexGrid* g, QWidget* v) { DeleteOnSignal(g, &FlexGrid::LeaveCell, v); };
  const Case cases[] = {
      {"KeyDown", [](FlexGrid* g, QWidget* v) { DeleteOnSignal(g, &FlexGrid::KeyDown, v); },
       [](FlexGrid* g, QPoint) { testing::SendKeyPress(g, Qt::Key_Down); }},
      {"KeyPress", [](FlexGrid* g, QWidget* v) { DeleteOnSignal(g, &FlexGrid::KeyPress, v); },
       [](FlexGrid* g, QPoint) { testing::SendKeyPress(g, Qt::Key_5, "5"); }},
      {"LeaveCell by the Down key", on_leave,
       [](FlexGrid* g, QPoint) { testing::SendKeyPress(g, Qt::Key_Down); }},
      {"LeaveCell by a click", on_leave,
       [](FlexGrid* g, QPoint p) {
         // Only the press is sent: the case expects the press alone to move the current cell and
         // emit LeaveCell.
         testing::SendMouse(g->viewport(), QEvent::MouseButtonPress, p);
       }},
      {"LeaveCell by the program", on_leave, [](FlexGrid* g, QPoint) { g->SetRow(2); }},
      {"Click", [](FlexGrid* g, QWidget* v) { DeleteOnSignal(g, &FlexGrid::Click, v); },
       [](FlexGrid* g, QPoint p) { testing::SendClick(g->viewport(), p); }},
      {"DblClick", [](FlexGrid* g, QWidget* v) { DeleteOnSignal(g, &FlexGrid::DblClick, v); },
       [](FlexGrid* g, QPoint p) { testing::SendDoubleClick(g->viewport(), p); }},
      {"GotFocus", [](FlexGrid* g, QWidget* v) { DeleteOnSignal(g, &FlexGrid::GotFocus, v); },
       [](FlexGrid* g, QPoint) {
         // A focus-in event sent straight to the grid stands for the grid gaining focus.
         QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
         QApplication::sendEvent(g, &focus);
       }},
  };
  // Every grid starts on (1, 1), so a press or click at cell (2, 2), the Down key and SetRow(2)
  // each leave the current cell.
  const auto make = [](QWidget* window) {
    auto* grid = new FlexGrid(window);
    grid->SetRows(4);
    grid->SetCols(3);
    grid->resize(300, 200);
    grid->SetRow(1);
    grid->SetCol(1);
    return grid;
  };
  const auto other_cell = [](FlexGrid* g) { return g->visualItemRect(g->item(2, 2)).center(); };
  for (const Case& c : cases)
    testing::ExpectDeletedBySlot<FlexGrid>(c, make, other_cell);
}

}  // namespace
}  // namespace tarsel
