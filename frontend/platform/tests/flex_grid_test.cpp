#include "flex_grid.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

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
  EXPECT_EQ(grid.TextMatrix(9, 9), "");
  grid.SetRow(3);
  grid.SetCol(2);
  EXPECT_EQ(grid.Text(), "32");
  grid.SetText("0");
  EXPECT_EQ(grid.TextMatrix(3, 2), "0");
  grid.SetRows(2);
  EXPECT_EQ(grid.Row(), 1);  // the current row stays inside the grid
  grid.SetRows(5);
  EXPECT_EQ(grid.TextMatrix(4, 2), "");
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
  EXPECT_EQ(left, (QList<QString>{"11", "21"}));
  EXPECT_EQ(grid.Row(), 0);
}

TEST_F(FlexGridTest, WidthsAndCellGeometryInTwips) {
  grid.SetColWidth(0, 600);
  grid.SetColWidth(1, 1045);
  EXPECT_EQ(grid.ColWidth(0), 600);
  EXPECT_EQ(grid.ColWidth(1), 1050);  // whole pixels: 70
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.SetRow(1);
  grid.SetCol(1);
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
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(leaves.count(), 1);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
}

}  // namespace
}  // namespace tarsel
