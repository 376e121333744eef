/*
 * Checks ValueColor, which clamps a value to 0..1 (not-a-number counts as 0), turns it into an
 * angle a = v·π/2 and packs red = 255 sin a plus 256 times green = 255 cos a, each rounded, with
 * blue always 0. Also checks ToQColor, which unpacks the low three bytes as red, green and blue.
 */
#include "value_color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarsel {
namespace {

struct ColorCase {
  double value;
  int red;
  int green;
};

TEST(ValueColorTest, ScaleRunsFromGreenToRed) {
  const ColorCase cases[] = {
      {0.0, 0, 255},                     // spin up: pure green
      {1.0, 255, 0},                     // spin down: pure red
      {0.5, 180, 180},                   // 255 sin(pi/4) = 180.31
      {0.25, 98, 236},                   // 97.58, 235.59
      {0.75, 236, 98}, {0.001, 0, 255},  // 0.40 rounds down
      {0.002, 1, 255},                   // 0.80 rounds up
      {0.999, 255, 0},
  };
  for (const ColorCase& c : cases) {
    const WindowColor color = ValueColor(c.value);
    EXPECT_EQ(color, c.red + 256 * c.green) << "v = " << c.value;
    EXPECT_EQ(color >> 16, 0) << "blue is always 0, v = " << c.value;
  }
}

TEST(ValueColorTest, DocumentedValues) {
  // 65280 is 255 * 256, pure green; 46260 is 180 + 256 * 180.
  EXPECT_EQ(ValueColor(0), 65280);
  EXPECT_EQ(ValueColor(1), 255);
  EXPECT_EQ(ValueColor(0.5), 46260);
}

TEST(ValueColorTest, ValuesOutsideTheScaleTakeTheNearerEnd) {
  EXPECT_EQ(ValueColor(-0.3), ValueColor(0));
  EXPECT_EQ(ValueColor(1.7), ValueColor(1));
  EXPECT_EQ(ValueColor(std::numeric_limits<double>::infinity()), ValueColor(1));
  EXPECT_EQ(ValueColor(-std::numeric_limits<double>::infinity()), ValueColor(0));
  // Not-a-number fails the v >= 0 test and so becomes 0.
  EXPECT_EQ(ValueColor(std::nan("")), ValueColor(0));
}

TEST(ValueColorTest, ConvertsToQtColor) {
  const QColor c = ToQColor(12 + 256 * 34 + 65536 * 56);
  EXPECT_EQ(c.red(), 12);
  EXPECT_EQ(c.green(), 34);
  EXPECT_EQ(c.blue(), 56);
}

}  // namespace
}  // namespace tarsel
