// The program window in a real window: mouse and keys reach the real
// controls, and the panel's colours are what the screen shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "program_window_fixture.h"

namespace tarsel::testing {
namespace {

using ::testing::ElementsAre;

// Adds to the program-window fixture a window that is active on screen, so QTest's clicks and keys
// reach its real controls, and a lookup of a toolbar button's widget.
class ProgramWindowGuiTest : public ProgramWindowTest {
 protected:
  DefaultPG& ShownWindow(const std::vector<std::string>& steps) {
    DefaultPG& window = NewWindow(steps);
    // Height is in twips (the run tests turn Height() into pixels with twips::ToPixels); a tall
    // window keeps the items PointOf aims at inside the viewport.
    window.SetHeight(6000);
    window.activateWindow();
    // Key clicks go to the active window; a failed wait is reported, yet the window is still
    // returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return window;
  }
  // Null when the toolbar made no widget for that button's action, hence the ASSERT_NE before use.
  static QWidget* ButtonWidget(DefaultPG& window, int button) {
    return window.Toolbar1().widgetForAction(window.Toolbar1().Action(button));
  }
};

TEST_F(ProgramWindowGuiTest, MouseAndKeysEditTheList) {
  DefaultPG& window = ShownWindow({"A", "B", "C"});
  ListView& list = window.PG();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(window, 3));
  ASSERT_EQ(list.SelectedIndex(), 3);
  // Item 3 is "B".
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_THAT(Texts(window), ElementsAre("Start", "A", "C"));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(window, 1));
  // Ctrl+D is sent with item 1, the start item, selected.
  QTest::keyClick(&list, Qt::Key_D, Qt::ControlModifier);
  EXPECT_THAT(Texts(window), ElementsAre("Start", "A", "C")) << "the start item stays";

  QWidget* clear = ButtonWidget(window, kClearButton);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->accessibleName(), "Clear program");
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_THAT(Texts(window), ElementsAre("Start"));
  EXPECT_FALSE(ButtonWidget(window, kUpdateButton)->isVisible()) << "Update MI is hidden";
  EXPECT_FALSE(ButtonWidget(window, kBackButton)->isEnabled());
}

TEST_F(ProgramWindowGuiTest, ScreenShowsThePanelsColoursAndAClickShowsTheLegend) {
  DefaultPG& window = ShownWindow({"A"});
  // With q/9, qubit 1 gets X about 0.11 and Z about 0.89, and qubit 9 gets X 1 and Z 0.
  const int n = 9;
  Core().ProgramQubits(1) = n;
  for (int q = 1; q <= n; ++q) {
    Core().QubitX(1, q) = q / 9.0;
    Core().QubitY(1, q) = 0.5;
    Core().QubitZ(1, q) = 1.0 - q / 9.0;
  }
  DrawProgramQubits(1);
  // Lets the panel paint before the window is grabbed.
  QTest::qWait(50);
  const QImage screen = window.grab().toImage();
  for (int q : {1, 5, 9}) {
    SCOPED_TRACE(q);
    const QRect picture = window.Panel().Qubit(q)->geometry();
    const int x = picture.center().x();
    // The picture is read as three bands, X on top, Y in the middle, Z at the bottom, each sampled
    // at its middle.
    const int band = picture.height() / 3;
    EXPECT_EQ(screen.pixelColor(x, picture.top() + band / 2),
              ToQColor(ValueColor(Core().QubitX(1, q))));
    EXPECT_EQ(screen.pixelColor(x, picture.top() + band + band / 2), ToQColor(ValueColor(0.5)));
    EXPECT_EQ(screen.pixelColor(x, picture.bottom() - band / 2),
              ToQColor(ValueColor(Core().QubitZ(1, q))));
  }
  EXPECT_TRUE(window.Panel().Label1(5)->isVisible()) << "two rows show two caption groups";

  QTest::mouseClick(window.Panel().Qubit(5), Qt::LeftButton);
  QWidget* legend = nullptr;
  // The legend is found as a visible top-level widget named "Colors".
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == "Colors" && top->isVisible())
      legend = top;
  }
  ASSERT_NE(legend, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(legend));
  legend->close();
}

}  // namespace
}  // namespace tarsel::testing
