// A new user's first program in a real window: the application starts on the
// shipped set, a new program gets its steps dragged from the list window's
// `Micro`, is saved through the file dialog at its first Start, runs to its
// breakpoint and on with the main window's Tools menu, and the qubit panel on
// the screen shows the colours of values worked out here independently of
// the engine.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "application_fixture.h"
#include "mi_list/mi_list.h"
#include "spin_pair.h"
#include "value_color.h"

namespace tarsel::testing {
namespace {

class RunEndToEndGuiTest : public ApplicationTest {
 protected:
  // Drags the entry `text` of the list window's Micro onto the program
  // window, below its last item, through the lists' own drag handlers.
  void DragFromMicro(DefaultPG& window, const std::string& text) {
    ListView* micro = main_->MIListWindow()->Micro();
    int index = 0;
    for (int i = 1; i <= micro->Count(); ++i) {
      if (micro->Text(i).toStdString() == text)
        index = i;
    }
    ASSERT_GT(index, 0) << text;
    micro->SetSelectedIndex(index);
    emit micro->OLEStartDrag();
    ASSERT_TRUE(window.PG().ManualDrop()) << "the program list takes drops during the drag";
    ListView& list = window.PG();
    emit list.OLEDragDrop(QPoint(10, list.viewport()->height() - 2), micro);
  }

  // The panel on the screen shows the values of `pair`, band for band.
  static void ExpectScreenShows(DefaultPG& window, const SpinPair& pair, const std::string& when) {
    QTest::qWait(50);  // the repaint reaches the screen
    const QImage screen = window.grab().toImage();
    for (int q = 1; q <= 2; ++q) {
      const QubitValues3 v = pair.Values(q);
      const QWidget* picture = window.Panel().Qubit(q);
      ASSERT_TRUE(picture->isVisible()) << when;
      const QRect box = picture->geometry();
      const int x = box.center().x();
      const int band = box.height() / 3;
      const int rows[3] = {box.top() + band / 2, box.top() + band + band / 2,
                           box.bottom() - band / 2};
      const double values[3] = {v.x, v.y, v.z};
      for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(screen.pixelColor(x, rows[b]), ToQColor(ValueColor(values[b])))
            << when << ", qubit " << q << ", band " << b << ", value " << values[b];
      }
    }
  }

  static void Shoot(DefaultPG& window, const char* name) {
    if (const char* shots = std::getenv("TARSEL_SCREENSHOTS"))
      window.grab().save(QString::fromUtf8(shots) + "/" + name + ".png");
  }

  static SpinPair After(const std::vector<std::string>& steps) {
    SpinPair pair;
    for (const std::string& step : steps)
      pair.Apply(step);
    return pair;
  }
};

TEST_F(RunEndToEndGuiTest, DraggedProgramRunsHaltsStepsBackResetsAndFinishes) {
  Start(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
  main_->Actions().MenuNew->trigger();
  DefaultPG* window = Window(1);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  for (const char* step : {"Initialize", "X90_1", "Breakpoint", "Y90_2"})
    DragFromMicro(*window, step);
  const std::vector<std::string> items = {"Start", "Initialize", "X90_1", "Breakpoint", "Y90_2"};
  ASSERT_EQ(window->ItemCount(), 5);
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(window->ItemText(i), items[static_cast<size_t>(i - 1)]);
  ASSERT_EQ(main_->ActiveProgram(), 1);

  // Tools > Start saves the new program first, then runs to the breakpoint.
  driver_->ExpectFileDialog(true, "Save program as", DataRoot() + "Programs/first.tsp");
  main_->Actions().MenuRun->trigger();
  EXPECT_EQ(ReadDataFile("Programs/first.tsp"),
            "!Quantum program New\r\n@Initialize.MI\r\n@X90_1.MI\r\n!BREAKPOINT\r\n@Y90_2.MI\r\n");
  EXPECT_EQ(window->windowTitle(), "first");
  EXPECT_EQ(window->PG().ColumnHeaderText(), "Program halted");
  EXPECT_EQ(Marked(*window), 4);
  ExpectScreenShows(*window, After({"Initialize", "X90_1"}), "at the breakpoint");
  Shoot(*window, "end_to_end_halted");

  // At a halt Tools > Back is off; the window's Back button steps back.
  EXPECT_FALSE(main_->Actions().MenuBack->isEnabled());
  main_->Actions().MenuStep->trigger();
  EXPECT_EQ(Marked(*window), 5);
  ExpectScreenShows(*window, After({"Initialize", "X90_1", "Y90_2"}), "after a step");
  window->Toolbar1().Action(kBackButton)->trigger();
  EXPECT_EQ(Marked(*window), 3);
  ExpectScreenShows(*window, After({"Initialize", "X90_1"}), "after a step back");

  main_->Actions().MenuReset->trigger();
  EXPECT_EQ(window->PG().ColumnHeaderText(), "Program reset");
  EXPECT_EQ(Marked(*window), 0);
  EXPECT_FALSE(window->Panel().Qubit(1)->isVisible()) << "the reset empties the panel";
  EXPECT_FALSE(main_->Actions().MenuBack->isEnabled());

  main_->Actions().MenuRun->trigger();  // saved and unchanged: no dialog
  EXPECT_EQ(Marked(*window), 4);
  main_->Actions().MenuRun->trigger();
  EXPECT_EQ(window->PG().ColumnHeaderText(), "Program has finished");
  EXPECT_EQ(Marked(*window), 0);
  ExpectScreenShows(*window, After({"Initialize", "X90_1", "Y90_2"}), "at the end");
  Shoot(*window, "end_to_end_finished");
  EXPECT_EQ(Core().RunningProgram, -1);
}

}  // namespace
}  // namespace tarsel::testing
