/*
 * Tests QubitPanel, the strip of per-qubit pictures in a program window. It checks the twips
 * geometry for one row or for rows of eight, when the x/y/z captions are shown or moved away, the
 * three colour bands and the tooltip each picture takes from its values, and that drawing
 * unchanged colours schedules no repaint. The fixture puts the panel on a bare widget sized like a
 * client area. Expected twips go through the same twips::ToPixels before they are compared with
 * widget pixels.
 */
#include "qubit_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QWidget>
#include <vector>

#include "twips.h"

namespace tarsel {
namespace {

// The list heights and picture rows below are all measured from this height.
constexpr int kWindowHeight = 7200;  // H, twips
constexpr int kScaleWidth = 2280;    // W, the program window's client width

int Px(double twips_value) {
  return twips::ToPixels(twips_value);
}

// A bare form holding the panel, the size of a program window's client area.
class QubitPanelTest : public ::testing::Test {
 protected:
  QubitPanelTest() : panel_(&form_) {
    form_.resize(Px(kScaleWidth), Px(kWindowHeight - 405));
    form_.show();
  }

  int Draw(int n) {
    // At least one element is kept, so data() points at a real QubitValues even when n is 0.
    values_.resize(static_cast<size_t>(std::max(n, 1)));
    return panel_.Draw(PanelMeasures{kWindowHeight, kScaleWidth, 0}, n, values_.data());
  }

  int VisiblePictures() const {
    int count = 0;
    for (int q = 1; q <= kPanelQubits; ++q)
      count += panel_.Qubit(q)->isVisible() ? 1 : 0;
    return count;
  }

  QWidget form_;
  QubitPanel panel_;
  std::vector<QubitValues> values_;
};

struct GeometryCase {
  int n;
  int list_height;     // expected height of the item list
  float cell;          // width of each picture
  int first_row_top;   // top of qubit 1's picture
  int shown_captions;  // Label1(0 .. shown - 1) visible, the rest hidden
};

TEST_F(QubitPanelTest, LaysOutOneRowOrRowsOfEight) {
  const int h = kWindowHeight;
  // With one row the 2070-twip width is shared out: 2 x 1035 and 8 x 258.75. From nine qubits on,
  // every cell is 258.75. Each extra row lifts the first row by 1000 twips: n = 9 starts at H -
  // 2140 and n = 17 at H - 3140.
  const GeometryCase cases[] = {
      {2, h - 1845, 1035.0f, h - 1140, 0},  // one row: captions stay hidden
      {8, h - 1845, 258.75f, h - 1140, 0},  {9, h - 2865, 258.75f, h - 2140, 6},
      {17, h - 3865, 258.75f, h - 3140, 9}, {32, h - 4865, 258.75f, h - 4140, 12},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Draw(c.n), c.list_height);
    EXPECT_EQ(VisiblePictures(), c.n);
    for (int q = 1; q <= c.n; ++q) {
      const int row = (q - 1) / 8;
      // Worked case: n = 17, q = 10 gives row 1 and column 1. The left edge is Px(180 + 258.75)
      // and the top is Px(H - 3140 + 1000) = Px(H - 2140).
      const int column = c.n <= 8 ? q - 1 : (q - 1) % 8;
      const QRect picture = panel_.Qubit(q)->geometry();
      EXPECT_EQ(picture.left(), Px(180 + c.cell * static_cast<float>(column))) << q;
      EXPECT_EQ(picture.top(), Px(c.first_row_top + 1000 * row)) << q;
      EXPECT_EQ(picture.width(), Px(c.cell)) << q;
      EXPECT_EQ(picture.height(), Px(735)) << "pictures keep their design height";
      const QLabel* number = panel_.Label2(q);
      EXPECT_TRUE(number->isVisible());
      EXPECT_EQ(number->text(), QString::number(q));
      EXPECT_EQ(number->x(), Px(240 + c.cell * static_cast<float>(column)));
      EXPECT_EQ(number->y(), Px(c.first_row_top - 240 + 1000 * row));
    }
    // The last row always stands at the bottom: pictures at H - 1140.
    EXPECT_EQ(panel_.Qubit(c.n)->y(), Px(h - 1140));
    // With several rows, three captions are shown per picture row: 6 for two rows, 9 for three, 12
    // for four.
    if (c.shown_captions > 0) {
      for (int i = 0; i < kPanelCaptions; ++i)
        EXPECT_EQ(panel_.Label1(i)->isVisible(), i < c.shown_captions) << "Label1 " << i;
      // Caption row r is beside picture row R - 1 - r, read x, y, z.
      for (int r = 0; r < c.shown_captions / 3; ++r) {
        // The captions of bottom row r sit 240 twips apart, at H - 1140, H - 900 and H - 660,
        // minus 1000 for each row higher up.
        EXPECT_EQ(panel_.Label1(3 * r)->y(), Px(h - 1140 - 1000 * r));
        EXPECT_EQ(panel_.Label1(3 * r)->text(), "x");
        EXPECT_EQ(panel_.Label1(3 * r + 1)->y(), Px(h - 900 - 1000 * r));
        EXPECT_EQ(panel_.Label1(3 * r + 2)->y(), Px(h - 660 - 1000 * r));
        EXPECT_EQ(panel_.Label1(3 * r + 2)->text(), "z");
      }
    }
  }
}

// On a fresh window a single row keeps every caption hidden. The second group is parked at H +
// 100, below the window's bottom edge.
TEST_F(QubitPanelTest, OneRowNeverShowsCaptionsOfAFreshWindow) {
  Draw(4);
  for (int i = 0; i < kPanelCaptions; ++i)
    EXPECT_FALSE(panel_.Label1(i)->isVisible()) << i;
  EXPECT_EQ(panel_.Label1(0)->y(), Px(kWindowHeight - 1140));
  EXPECT_EQ(panel_.Label1(3)->y(), Px(kWindowHeight + 100)) << "below the window's bottom edge";
}

// Draw(24) shows nine captions in three rows. Going back to one row parks only Label1(3..5).
// Label1(6) keeps both its place and its visibility.
TEST_F(QubitPanelTest, BackToOneRowMovesTheSecondGroupAwayAndLeavesTheRest) {
  Draw(24);
  const QPoint seventh = panel_.Label1(6)->pos();
  Draw(8);
  EXPECT_EQ(VisiblePictures(), 8);
  EXPECT_EQ(panel_.Label1(3)->y(), Px(kWindowHeight + 100));
  EXPECT_EQ(panel_.Label1(5)->y(), Px(kWindowHeight + 100));
  EXPECT_EQ(panel_.Label1(6)->pos(), seventh);
  EXPECT_TRUE(panel_.Label1(6)->isVisible()) << "the one-row layout shows and hides no caption";
  EXPECT_TRUE(panel_.Label1(0)->isVisible());
}

// With no qubits the list height is H - 825. The captions that an earlier multi-row draw showed
// stay visible.
TEST_F(QubitPanelTest, NoQubitsHidesPicturesAndNumbersButNotCaptions) {
  Draw(12);
  EXPECT_EQ(Draw(0), kWindowHeight - 825);
  EXPECT_EQ(VisiblePictures(), 0);
  for (int q = 1; q <= kPanelQubits; ++q)
    EXPECT_FALSE(panel_.Label2(q)->isVisible()) << q;
  EXPECT_TRUE(panel_.Label1(0)->isVisible());
  EXPECT_TRUE(panel_.Label1(5)->isVisible());
}

// Before any Draw, Relayout reports the empty-panel height and shows nothing. After Draw(5) it
// reports the one-row height and moves the pictures to the new bottom, H + 600 - 1140.
TEST_F(QubitPanelTest, RelayoutMovesWithoutShowingAndIgnoresAHiddenPanel) {
  const PanelMeasures taller{kWindowHeight + 600, kScaleWidth, 0};
  EXPECT_EQ(panel_.Relayout(taller, 5), kWindowHeight + 600 - 825) << "no panel drawn yet";
  EXPECT_EQ(VisiblePictures(), 0);
  Draw(5);
  EXPECT_EQ(panel_.Relayout(taller, 5), kWindowHeight + 600 - 1845);
  EXPECT_EQ(panel_.Qubit(5)->y(), Px(kWindowHeight + 600 - 1140));
  EXPECT_EQ(VisiblePictures(), 5);
}

// The colour of a picture's pixel row `y` at its middle column.
QColor PixelAt(QWidget* picture, int y) {
  const QImage image = picture->grab().toImage();
  return image.pixelColor(image.width() / 2, y);
}

TEST_F(QubitPanelTest, PaintsThreeBandsPerQubitFromItsValues) {
  for (int n : {2, 8, 9, 17, 32}) {
    SCOPED_TRACE(n);
    // Qubit q gets x = q/32, y = 1 - q/32 and z = (q mod 3)/2. Sampling the first, middle and last
    // qubit therefore checks several different band colours.
    values_.assign(static_cast<size_t>(n), {});
    for (int q = 1; q <= n; ++q)
      values_[static_cast<size_t>(q - 1)] = {q / 32.0, 1 - q / 32.0, (q % 3) / 2.0};
    panel_.Draw(PanelMeasures{kWindowHeight, kScaleWidth, 0}, n, values_.data());
    for (int q : {1, n / 2 + 1, n}) {
      QubitPicture* picture = panel_.Qubit(q);
      const QubitValues& v = values_[static_cast<size_t>(q - 1)];
      // 49: a border of 1 around 47 rows, h = 15.67 rows: lines at rows 16 and 31.
      const int h = picture->height();
      // Rows h/6, h/2 and 5h/6 fall inside the x, y and z bands, away from the two dividing lines.
      EXPECT_EQ(PixelAt(picture, h / 6), ToQColor(ValueColor(v.x))) << q;
      EXPECT_EQ(PixelAt(picture, h / 2), ToQColor(ValueColor(v.y))) << q;
      EXPECT_EQ(PixelAt(picture, h * 5 / 6), ToQColor(ValueColor(v.z))) << q;
      EXPECT_EQ(PixelAt(picture, 17), QColor(Qt::black)) << "line between x and y";
      EXPECT_EQ(PixelAt(picture, 32), QColor(Qt::black)) << "line between y and z";
    }
  }
}

// The counters are read after the first draw. The identical second draw must add no repaint, and
// the third draw, which changes only qubit 2's z, must add exactly one repaint to qubit 2.
TEST_F(QubitPanelTest, RepaintsOnlyPicturesWhoseColoursChanged) {
  values_.assign(3, QubitValues{0.2, 0.4, 0.6});
  panel_.Draw(PanelMeasures{kWindowHeight, kScaleWidth, 0}, 3, values_.data());
  const int first = panel_.Qubit(1)->RepaintsScheduled();
  const int second = panel_.Qubit(2)->RepaintsScheduled();
  panel_.Draw(PanelMeasures{kWindowHeight, kScaleWidth, 0}, 3, values_.data());
  values_[1].z = 0.9;
  panel_.Draw(PanelMeasures{kWindowHeight, kScaleWidth, 0}, 3, values_.data());
  EXPECT_EQ(panel_.Qubit(1)->RepaintsScheduled(), first);
  EXPECT_EQ(panel_.Qubit(2)->RepaintsScheduled(), second + 1);
  EXPECT_EQ(panel_.Qubit(2)->BandColor(2), ValueColor(0.9));
  // The tooltip is rebuilt from the new values along with the band colour.
  EXPECT_EQ(panel_.Qubit(2)->toolTip(), "x = 0.200 ,y = 0.400 ,z = 0.900");
}

TEST(QubitToolTipTest, ThreeDecimalsInTheUsersNumberFormat) {
  // The default locale is saved first and restored at the end, so the tests that follow keep it.
  const QLocale previous;
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(QubitToolTip({0.5, 1.0, 0.0}), "x = 0.500 ,y = 1.000 ,z = 0.000");
  // Three decimals round 0.9996 up to 1.000 and 0.0004 down to 0.000.
  EXPECT_EQ(QubitToolTip({0.12345, 0.9996, 0.0004}), "x = 0.123 ,y = 1.000 ,z = 0.000");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The German locale uses a decimal comma, so the tooltip follows the user's number format rather
  // than a fixed one.
  EXPECT_EQ(QubitToolTip({0.5, 0.25, 1.0}), "x = 0,500 ,y = 0,250 ,z = 1,000");
  QLocale::setDefault(previous);
}

}  // namespace
}  // namespace tarsel
