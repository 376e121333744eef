// The view's grid by qubit count, the pictures' places, the size steps down
// on small screens, and the spin arrow of a qubit.
#include "qubit_view_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "qubit_arrow.h"

namespace tarsel {
namespace {

constexpr int16_t kSizes[4] = {750, 1500, 2250, 3000};

TEST(QubitViewLayout, GridByQubitCount) {
  struct Case {
    int n, rows, columns;
  };
  const Case cases[] = {{1, 1, 1},  {2, 1, 2},  {3, 2, 2},  {4, 2, 2},  {6, 3, 2},
                        {7, 4, 2},  {8, 4, 2},  {9, 4, 3},  {12, 4, 3}, {13, 4, 4},
                        {16, 4, 4}, {17, 5, 5}, {25, 5, 5}, {26, 5, 7}, {32, 5, 7}};
  for (const Case& c : cases) {
    const ViewGrid grid = GridFor(c.n);
    EXPECT_EQ(grid.rows, c.rows) << "n " << c.n;
    EXPECT_EQ(grid.columns, c.columns) << "n " << c.n;
  }
}

TEST(QubitViewLayout, PicturesFillColumnByColumn) {
  struct Case {
    int n, i, left, top;  // in cells
  };
  const Case cases[] = {
      {1, 0, 0, 0},   {2, 1, 1, 0},                                  // one row of two
      {3, 1, 0, 1},   {3, 2, 1, 0},                                  // lower right cell empty
      {6, 2, 0, 2},   {6, 3, 1, 0},   {7, 3, 0, 3},   {7, 6, 1, 2},  // 3 x 2, 4 x 2
      {12, 3, 0, 3},  {12, 4, 1, 0},  {12, 11, 2, 3},                // qubits 1-4 first column
      {25, 24, 4, 4}, {26, 25, 5, 0},
  };
  for (const Case& c : cases) {
    const twips::Geometry g = PictureCell(c.i, 1500, GridFor(c.n));
    SCOPED_TRACE("n " + std::to_string(c.n) + " picture " + std::to_string(c.i));
    EXPECT_EQ(g.left, c.left * 1500);
    EXPECT_EQ(g.top, c.top * 1500);
    EXPECT_EQ(g.width, 1500);
    EXPECT_EQ(g.height, 1500);
  }
}

TEST(QubitViewLayout, WindowStepsDownUntilItFitsTheScreen) {
  struct Case {
    int16_t start;
    int n;
    int screen;
    int16_t expected;
    std::vector<std::pair<int16_t, int16_t>> steps;
  };
  const Case cases[] = {
      // 8 qubits at 1500: 1785 + 6360 = 8145 does not fit 7200; 750 does.
      {1, 8, 7200, 0, {{1, 0}}},
      // Ending exactly at the bottom edge fits.
      {1, 8, 8145, 1, {}},
      {1, 8, 8144, 0, {{1, 0}}},
      {3, 8, 11000, 1, {{3, 2}, {2, 1}}},
      // Even the smallest size is too tall: it stops at index 0.
      {2, 26, 3000, 0, {{2, 1}, {1, 0}}},
      {0, 26, 3000, 0, {}},
  };
  for (const Case& c : cases) {
    int16_t index = c.start;
    std::vector<std::pair<int16_t, int16_t>> steps;
    FitSizeToScreen(index, kSizes, GridFor(c.n), c.screen,
                    [&](int16_t from, int16_t to) { steps.emplace_back(from, to); });
    SCOPED_TRACE("start " + std::to_string(c.start) + " screen " + std::to_string(c.screen));
    EXPECT_EQ(index, c.expected);
    EXPECT_EQ(steps, c.steps);
  }
  EXPECT_EQ(ViewWidthTwips(1500, GridFor(8)), 3075);
  EXPECT_EQ(ViewHeightTwips(1500, GridFor(8)), 6360);
  EXPECT_EQ(ViewHeightTwips(750, GridFor(8)), 3360);
}

TEST(QubitArrow, SpinVectorInTheViewsCoordinates) {
  struct Case {
    double x, y, z;
    D3DVECTOR v;
    float length;
    bool shown;
  };
  const Case cases[] = {
      {0.5, 0.5, 0.5, {0, 0, 0}, 0, false},    // the bare sphere
      {0, 0.5, 0.5, {0, 0, 0.5f}, 19, true},   // spin along +x
      {0.5, 0.5, 0, {0, -0.5f, 0}, 19, true},  // spin up
      {0.5, 1, 0.5, {-0.5f, 0, 0}, 19, true},  // along -y of the qubit
      {0, 0, 1, {0.5f, 0.5f, 0.5f}, static_cast<float>(38 * std::sqrt(0.75)), true},
  };
  for (const Case& c : cases) {
    const QubitArrow a = ArrowFor(c.x, c.y, c.z);
    SCOPED_TRACE("values " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                 std::to_string(c.z));
    EXPECT_FLOAT_EQ(a.v.x, c.v.x);
    EXPECT_FLOAT_EQ(a.v.y, c.v.y);
    EXPECT_FLOAT_EQ(a.v.z, c.v.z);
    EXPECT_FLOAT_EQ(a.length, c.length);
    EXPECT_EQ(a.shown, c.shown);
    EXPECT_FLOAT_EQ(a.head.x, 20.5f * c.v.x);
    EXPECT_FLOAT_EQ(a.head.y, 20.5f * c.v.y);
    EXPECT_FLOAT_EQ(a.head.z, 20.5f * c.v.z);
  }
  const QubitArrow plus_x = ArrowFor(0, 0.5, 0.5);
  EXPECT_FLOAT_EQ(plus_x.head.z, 10.25f);
}

TEST(QubitArrow, AnArrowOfLengthOneIsNotDrawn) {
  // A qubit 1/38 off centre on y: |v| = 1/38 gives L = 1.
  const QubitArrow one = ArrowFor(0.5, 0.5 - 1.0 / 38, 0.5);
  ASSERT_EQ(one.length, 1.0f);
  EXPECT_FALSE(one.shown);
  EXPECT_TRUE(ArrowFor(0.5, 0.5 - 1.01 / 38, 0.5).shown);
}

}  // namespace
}  // namespace tarsel
