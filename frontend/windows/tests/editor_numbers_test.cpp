// The editor's number texts and the comparison helpers of its layout.
#include <gtest/gtest.h>

#include <QString>

#include "editor/editor_numbers.h"

namespace tarsel::editor {
namespace {

// A zero value, negative zero included, prints as a plain "0", while any other value takes the
// mantissa-and-exponent form, so 0.5 becomes "5.e-1".
TEST(EditorNumbersTest, CellTextIsZeroOrTheValueFormat) {
  EXPECT_EQ(CellText(0), "0");
  EXPECT_EQ(CellText(-0.0), "0");
  EXPECT_EQ(CellText(0.5), "5.e-1");
}

// ReadWhole turns down a fraction and 2147483648, which is one past the largest 32-bit int.
// ReadReal takes a "d" exponent, so 1d3 reads as 1000, and turns down an inner space or 1e400,
// which is beyond double range.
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
  // Halves round to the even neighbour: 1567.5 goes up to 1568 and 1566.5 goes down to 1566.
  EXPECT_EQ(RoundEven(1567.5), 1568);
  EXPECT_EQ(RoundEven(1566.5), 1566);
}

}  // namespace
}  // namespace tarsel::editor
