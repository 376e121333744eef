// The editor in a real window: typing into its fields and grid with the
// keyboard, then OK; and a picture of it with a filled grid for review.
#include <QImage>
#include <QPixmap>
#include <cstdlib>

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

}  // namespace
}  // namespace tarsel::testing
