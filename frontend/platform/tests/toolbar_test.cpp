/*
 * Tests the Toolbar and StatusBar widgets. Buttons, separators included, are addressed by 1-based
 * position and report that position when clicked. A button can share a menu's QAction and follow
 * that action's enabled state. The status bar's own text survives transient messages.
 */
#include "toolbar.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "status_bar.h"

namespace tarsel {
namespace {

class ToolbarTest : public ::testing::Test {
 protected:
  // The separator takes position 1, so "New" is at 2 and "New MI set" at 5, with image 4.
  void SetUp() override {
    bar.SetImageList(&images);
    bar.AddButton(ButtonStyle::Separator);
    bar.AddButton(ButtonStyle::Button, 1, "New");
    bar.AddButton(ButtonStyle::Button, 2, "Open");
    bar.AddButton(ButtonStyle::Button, 3, "Save all");
    bar.AddButton(ButtonStyle::Button, 4, "New MI set");
  }
  // images is declared before bar, so it is built first and destroyed last, which keeps the
  // toolbar's pointer to it valid for the toolbar's whole life.
  ImageList images = FileCommandPictures();
  Toolbar bar;
};

TEST_F(ToolbarTest, ButtonsAreAddressedByPosition) {
  EXPECT_EQ(bar.Count(), 5);
  EXPECT_EQ(bar.Style(1), ButtonStyle::Separator);
  EXPECT_EQ(bar.Style(2), ButtonStyle::Button);
  EXPECT_EQ(bar.ToolTip(3), "Open");
  EXPECT_EQ(bar.Image(5), 4);
  // Position 6 is past the five buttons, so there is no action.
  EXPECT_EQ(bar.Action(6), nullptr);
  bar.SetToolTip(5, "Stop");
  bar.SetImage(5, 2);
  EXPECT_EQ(bar.ToolTip(5), "Stop");
  EXPECT_EQ(bar.Image(5), 2);
  // After SetImage, the icon shown is the list's picture 2.
  EXPECT_EQ(bar.Action(5)->icon().pixmap(16, 16).toImage(), images.Pixmap(2).toImage());
}

TEST_F(ToolbarTest, EnabledAndVisibleStates) {
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(bar.Enabled(i)) << i;
    EXPECT_TRUE(bar.Visible(i)) << i;
  }
  bar.SetButtonEnabled(2, false);
  // Hiding button 3 does not disable it, because Enabled reads a flag kept apart from the action.
  bar.SetButtonVisible(3, false);
  EXPECT_FALSE(bar.Enabled(2));
  EXPECT_FALSE(bar.Visible(3));
  EXPECT_TRUE(bar.Enabled(3));
}

TEST_F(ToolbarTest, AClickReportsTheButtonsPosition) {
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  QSignalSpy clicks(&bar, &Toolbar::ButtonClick);
  // A click on the widget of position 4 emits ButtonClick(4) once.
  QTest::mouseClick(bar.widgetForAction(bar.Action(4)), Qt::LeftButton);
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(0).toInt(), 4);
  bar.SetButtonEnabled(4, false);
  QTest::mouseClick(bar.widgetForAction(bar.Action(4)), Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);  // a disabled button does nothing
}

TEST_F(ToolbarTest, ButtonSizeInTwips) {
  // 635 / 15 = 42.3 rounds to 42, and 582 / 15 = 38.8 rounds to 39.
  bar.SetButtonSizeTwips(635, 582);
  EXPECT_EQ(bar.widgetForAction(bar.Action(2))->size(), QSize(42, 39));
}

TEST(Toolbar, AButtonCanShareAMenusAction) {
  ImageList images = FileCommandPictures();
  Toolbar bar;
  bar.SetImageList(&images);
  QAction shared(QStringLiteral("&New program"));
  int triggered = 0;
  QObject::connect(&shared, &QAction::triggered, [&triggered] { ++triggered; });
  bar.AddButton(ButtonStyle::Separator);
  // The shared button comes after the separator, so its position is 2.
  EXPECT_EQ(bar.AddButton(&shared, 1, "New"), 2);
  EXPECT_EQ(bar.Action(2), &shared);
  // The tool tip is set on the shared action itself, so a menu using it sees the same tip.
  EXPECT_EQ(shared.toolTip(), "New");
  EXPECT_EQ(bar.Image(2), 1);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  QSignalSpy clicks(&bar, &Toolbar::ButtonClick);
  QTest::mouseClick(bar.widgetForAction(&shared), Qt::LeftButton);
  EXPECT_EQ(triggered, 1);
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
  // Disabling the action, as the menu's owner does, disables the button.
  shared.setEnabled(false);
  EXPECT_FALSE(bar.Enabled(2));
  QTest::mouseClick(bar.widgetForAction(&shared), Qt::LeftButton);
  // The disabled action is not triggered by the click.
  EXPECT_EQ(triggered, 1);
}

TEST(StatusBar, KeepsItsText) {
  StatusBar status;
  EXPECT_EQ(status.Text(), "");
  status.SetText("Breakpoint");
  // A transient message and clearing it do not change Text, which is stored apart from
  // showMessage.
  status.showMessage("transient", 0);
  status.clearMessage();
  EXPECT_EQ(status.Text(), "Breakpoint");
}

}  // namespace
}  // namespace tarsel
