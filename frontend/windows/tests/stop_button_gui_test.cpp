// The program window's Stop button in a real window, driven with the keys
// and the mouse: it stops every run, not only the first, and after a reset
// it removes steps again. The Tools menu is off while a program runs, so
// this button is the only way to end a run that has no halt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <string>

#include "application_fixture.h"
#include "program_messages.h"

namespace tarsel::testing {
namespace {

class StopButtonGuiTest : public ApplicationTest {
 protected:
  // A key as a person presses it: into the focused widget of the active
  // window, where the main window's shortcuts catch it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the keyboard";
    QTest::keyClick(target, key, modifiers);
  }
  static QWidget* Button7(DefaultPG& window) {
    return window.Toolbar1().widgetForAction(window.Toolbar1().Action(kRemoveButton));
  }
  static std::string Header(DefaultPG& window) {
    return window.PG().ColumnHeaderText().toStdString();
  }
  // The button as the screen shows it.
  static QImage Picture(QWidget* button) {
    QTest::qWait(50);  // the repaint reaches the screen
    return button->grab().toImage();
  }
  static void Shoot(DefaultPG& window, const char* name) {
    if (const char* shots = std::getenv("TARSEL_SCREENSHOTS"))
      window.grab().save(QString::fromUtf8(shots) + "/" + name + ".png");
  }
};

TEST_F(StopButtonGuiTest, StopsTheSecondRunAndRemovesAStepAfterAReset) {
  Start(false);
  main_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
  driver_->ExpectFileDialog(false, messages::kOpenProgramTitle, DataRoot() + "Programs/sample.tsp");
  Press(Qt::Key_O, Qt::ControlModifier);
  DefaultPG* window = Window(1);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_EQ(window->ItemCount(), 7);  // the breakpoint is item 5
  QWidget* stop = Button7(*window);
  ASSERT_NE(stop, nullptr);

  Press(Qt::Key_F5);
  ASSERT_EQ(Header(*window), "Program halted");
  ASSERT_EQ(Marked(*window), 5);
  EXPECT_TRUE(stop->isEnabled());
  const QImage live_stop = Picture(stop);

  Press(Qt::Key_F5);
  ASSERT_EQ(Header(*window), "Program has finished");
  EXPECT_FALSE(stop->isEnabled());
  const QImage finished = Picture(stop);
  EXPECT_TRUE(finished != live_stop) << "the finished run's button is drawn grey";

  // The second run: Stop as live as in the first, on the screen too.
  Press(Qt::Key_F5);
  ASSERT_EQ(Header(*window), "Program halted");
  EXPECT_TRUE(stop->isEnabled());
  EXPECT_EQ(stop->accessibleName(), "Stop");
  EXPECT_TRUE(Picture(stop) == live_stop) << "drawn as live as in the first run";
  Shoot(*window, "stop_second_halt");
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_EQ(Header(*window), "Program reset");
  EXPECT_EQ(Marked(*window), 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(window->ItemCount(), 7) << "Stop removes no step";

  // Shift+F5 resets the third run; the button then removes the selected step.
  Press(Qt::Key_F5);
  ASSERT_EQ(Header(*window), "Program halted");
  Press(Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(Header(*window), "Program reset");
  EXPECT_TRUE(stop->isEnabled());
  EXPECT_EQ(stop->accessibleName(), "Delete");
  Shoot(*window, "stop_after_reset");
  ListView& list = window->PG();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                    list.visualItemRect(list.topLevelItem(6)).center());
  ASSERT_EQ(list.SelectedIndex(), 7);
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_EQ(window->ItemCount(), 6);
  EXPECT_EQ(window->ItemText(6), "ZZ90_12");
}

}  // namespace
}  // namespace tarsel::testing
