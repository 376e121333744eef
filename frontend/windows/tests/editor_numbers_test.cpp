// The editor's number texts and the comparison helpers of its layout.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>

#include "editor/editor_numbers.h"

namespace tarsel::editor {
namespace {

TEST(EditorNumbersTest, ValueFormat) {
  const struct {
    double value;
    const char* text;
  } rows[] = {
      {1.5, "1.5e+0"},
      {1, "1.e+0"},
      {-0.00025, "-2.5e-4"},
      {0, "0.e+0"},
      {-0.0, "0.e+0"},
      {10, "1.e+1"},
      {0.01, "1.e-2"},
      {123456789012.0, "1.2345678901e+11"},
      {9.99999999999, "1.e+1"},  // rounded to ten places, then carried
      {1e-300, "1.e-300"},
      {6.02214076e23, "6.02214076e+23"},
      {-1.0 / 3, "-3.3333333333e-1"},
      {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ValueText(row.value), row.text) << row.value;
  EXPECT_EQ(CellText(0), "0");
  EXPECT_EQ(CellText(0.5), "5.e-1");
}

TEST(EditorNumbersTest, ChecksGoThroughTheNumberLibrary) {
  EXPECT_EQ(ReadWhole("12"), 12);
  EXPECT_EQ(ReadWhole("  "), 0);  // blank counts as "0"
  EXPECT_FALSE(ReadWhole("1.e-3"));
  EXPECT_FALSE(ReadWhole("2147483648"));
  EXPECT_EQ(ReadReal("1.e-3"), 0.001);
  EXPECT_EQ(ReadReal("1d3"), 1000);
  EXPECT_FALSE(ReadReal("1 2"));
  EXPECT_FALSE(ReadReal("1e400"));
  EXPECT_TRUE(Accepts(NumberKind::kReal, "-"));
  EXPECT_FALSE(Accepts(NumberKind::kWhole, "x"));
}

TEST(EditorNumbersTest, SmallestAndLargest) {
  EXPECT_EQ(IntMin(4, 3), 3);
  EXPECT_EQ(IntMin(3, 4), 3);
  EXPECT_EQ(MinOf(3, 1, 1), 1);
  EXPECT_EQ(MaxOf(2, 7), 7);
  EXPECT_EQ(MaxOf(965, 1200.5, 800, 3, 4, 5), 1200.5);
  EXPECT_EQ(MinOf(MaxOf(965, 4000), 3135), 3135);  // crossing bounds: the upper wins
  EXPECT_EQ(RoundEven(1567.5), 1568);
  EXPECT_EQ(RoundEven(1566.5), 1566);
}

}  // namespace
}  // namespace tarsel::editor
