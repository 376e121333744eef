#include "colors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "value_color.h"

namespace tarsel {
namespace {

TEST(ColorsTest, LegendRunsFromZeroAtTheBottomToOneAtTheTop) {
  Colors colors;
  EXPECT_EQ(colors.windowTitle(), "Color table");
  const QImage& legend = colors.Legend();
  ASSERT_EQ(legend.size(), QSize(312, 213)) << "client area 4680 x 3195 twips";
  const int left = 5;  // away from the labels in the middle
  // Pixel row y shows the last line drawn onto it: v close to 1 - y / height.
  for (int y : {20, 60, 106, 150, 200}) {
    const double v = 1.0 - static_cast<double>(y) / legend.height();
    const QColor expected = ToQColor(ValueColor(v));
    const QColor actual = legend.pixelColor(left, y);
    EXPECT_NEAR(actual.red(), expected.red(), 3) << "row " << y;
    EXPECT_NEAR(actual.green(), expected.green(), 3) << "row " << y;
    EXPECT_EQ(actual.blue(), 0) << "row " << y;
  }
  // The bottom row belongs to about v = 0.007 (v = 0 falls on the edge below
  // the client area), nearly pure green.
  EXPECT_EQ(legend.pixelColor(left, legend.height() - 1).green(), 255);
  EXPECT_LE(legend.pixelColor(left, legend.height() - 1).red(), 3);
  // The top line belongs to about v = 0.999, nearly pure red.
  EXPECT_EQ(legend.pixelColor(left, 0).red(), 255);
  EXPECT_LE(legend.pixelColor(left, 0).green(), 3);
}

TEST(ColorsTest, LabelsAreWhiteInTheMiddleAtTopAndBottom) {
  Colors colors;
  const QImage& legend = colors.Legend();
  auto white_in = [&legend](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = legend.width() / 2; x < legend.width() / 2 + 12; ++x) {
        // Text is antialiased: a glyph's core is near white, the scale never is.
        const QColor c = legend.pixelColor(x, y);
        if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
          return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(white_in(0, 16)) << "\"1\" at the top";
  EXPECT_TRUE(white_in(legend.height() - 16, legend.height())) << "\"0\" at the bottom";
  EXPECT_FALSE(white_in(60, 150)) << "nothing white in between";
}

TEST(ColorsTest, OneLegendWindowShownAtATime) {
  Colors* first = ShowColors();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(ShowColors(), first) << "a second click shows the same window";
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Colors* second = ShowColors();
  EXPECT_TRUE(second->isVisible());
  second->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tarsel
