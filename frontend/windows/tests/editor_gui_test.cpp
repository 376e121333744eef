// The editor in a real window: typing into its fields and grid with the
// keyboard, then OK; Tab through the controls and the unit's option group;
// and a picture of it with a filled grid for review.
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace tarsel::testing {
namespace {

class EditorGuiTest : public EditorTest {};

TEST_F(EditorGuiTest, TypingIntoTheEditorAndStoringIt) {
  SetQubits(4);
  const int k = AddMI("walk.mi", true);
  MIRecord& r = Core().MITable(k);
  for (int i = 1; i <= 4; ++i) {
    for (int j = i + 1; j <= 4; ++j)
      r.J(i, j, 2) = 0.25 * i * j;
    r.Field(i, kHz0) = -1.5 * i;
    r.Field(i, kPhiX) = 0.00125;
  }
  r.FieldSteps = 100;
  r.IntermediateSteps = 10;
  r.TimeStep = 0.01;
  DefaultMI& w = Open(k);
  ASSERT_TRUE(w.isActiveWindow());

  QTest::mouseClick(w.Text3[0], Qt::LeftButton);
  QTest::keyClick(w.Text3[0], Qt::Key_End);
  QTest::keyClicks(w.Text3[0], "0x");  // "1000"; the x is refused
  EXPECT_EQ(w.Text3[0]->text(), "1000");
  EXPECT_EQ(w.Text3[3]->text(), "1.e+2");

  FlexGrid& couplings = *w.Grid1[0];
  const QPoint cell(couplings.columnViewportPosition(1) + 5, couplings.rowViewportPosition(2) + 5);
  QTest::mouseClick(couplings.viewport(), Qt::LeftButton, {}, cell);
  ASSERT_TRUE(w.GridText->isVisible());
  QTest::keyClick(w.GridText, Qt::Key_A, Qt::ControlModifier);  // no select-all here
  QTest::keyClicks(w.GridText, "\b\b\b\b\b\b\b");
  EXPECT_EQ(w.GridText->text(), "0");
  QTest::keyClicks(w.GridText, "-2.5");
  QTest::keyClick(w.GridText, Qt::Key_Down);
  EXPECT_EQ(couplings.TextMatrix(2, 1), "-2.5");
  EXPECT_EQ(couplings.Row(), 3);

  if (const char* dir = std::getenv("TARSEL_SCREENSHOT_DIR"))
    w.grab().save(QString::fromLocal8Bit(dir) + "/editor.png");

  QTest::keyClick(&couplings, Qt::Key_Return);  // OK
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Core().MITable(k).J(1, 3, 0), -2.5);
  EXPECT_EQ(Core().MITable(k).FieldSteps, 1000);
  EXPECT_TRUE(SetFileExists("walk.mi"));
}

// The controls Tab stops at, from Text1 on, until it is back at Text1.
std::vector<std::string> TabStops(DefaultMI& w, Qt::Key key) {
  std::vector<std::string> stops;
  w.Text1->setFocus();
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QWidget* focus = QApplication::focusWidget();
    stops.push_back(focus == nullptr ? "(none)" : focus->objectName().toStdString());
    if (focus == w.Text1)
      break;
  }
  return stops;
}

// As Windows does with an option group, Tab enters the unit's options at the
// selected one, in its own place of the order, and passes over the other.
TEST_F(EditorGuiTest, TabStopsAtTheSelectedUnitOnly) {
  const std::vector<std::string> stops[] = {
      {"Text2", "Command1(0)", "Command1(1)", "Text3(0)", "Text3(1)", "Text3(2)", "Option1(0)",
       "Check1", "Text3(3)", "Text1"},
      {"Text2", "Command1(0)", "Command1(1)", "Option1(1)", "Text3(0)", "Text3(1)", "Text3(2)",
       "Check1", "Text3(3)", "Text1"},
  };
  // A click on option "1": on its round button, or right of its caption.
  const auto click_one = [](bool on_button) {
    return [on_button](DefaultMI& w) {
      QRadioButton& one = *w.Option1[0];
      const int x = on_button ? 5 : one.width() - 2;
      QTest::mouseClick(&one, Qt::LeftButton, {}, QPoint(x, one.height() / 2));
    };
  };
  const struct {
    const char* name;
    int16_t mode;                            // the MI's unit
    std::function<void(DefaultMI&)> choose;  // what the user does first
    int selected;                            // then selected: Option1(0) or (1)
  } cases[] = {
      {"1 shown", 0, [](DefaultMI&) {}, 0},
      {"2 pi shown", 1, [](DefaultMI&) {}, 1},
      {"1 clicked", 1, click_one(true), 0},
      // Beside the caption the click takes the focus but selects nothing.
      {"1 clicked beside its caption", 1, click_one(false), 1},
      {"2 pi chosen with the arrow keys", 0,
       [](DefaultMI& w) {
         w.Option1[0]->setFocus();
         QTest::keyClick(w.Option1[0], Qt::Key_Down);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int k = AddMI(std::string(c.name) + ".mi", true);
    Core().MITable(k).TimeStepMode = c.mode;
    DefaultMI& w = Open(k);  // a window of its own for each case
    // Every control has had the focus once, as a user's window soon has.
    EXPECT_EQ(TabStops(w, Qt::Key_Tab).back(), "Text1");
    c.choose(w);
    ASSERT_TRUE(w.Option1[c.selected]->isChecked());
    const std::vector<std::string>& forward = stops[c.selected];
    EXPECT_EQ(TabStops(w, Qt::Key_Tab), forward);
    std::vector<std::string> backward(forward.rbegin() + 1, forward.rend());
    backward.push_back("Text1");
    EXPECT_EQ(TabStops(w, Qt::Key_Backtab), backward);
  }
}

}  // namespace
}  // namespace tarsel::testing
