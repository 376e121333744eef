// Start-up in a real window: the graphics probe works, the user chooses the
// shipped set and the list window shows its entries.
#include <QMdiSubWindow>
#include <QTest>
#include <cstdlib>

#include "dialogs/select_mi.h"
#include "main0/main0.h"
#include "mi_list/mi_list.h"
#include "tarsel_core.h"
#include "window_fixture.h"

namespace tarsel {
namespace {

// Starts Main0 with no graphics-verdict function, so the real probe decides, and the test checks
// that the window shows the shipped set. The SelectMI expectation is queued before Load, which
// shows that chooser. Its handler requires "default" to be the only set and accepts it. A visible
// second size item shows that the probe found graphics.
class Main0GuiTest : public testing::WindowTest {};

TEST_F(Main0GuiTest, StartsChoosesTheShippedSetAndListsIt) {
  Main0 main0(Main0Options{DataRoot(), nullptr, [] {}});
  driver_->ExpectDialog("SelectMI", [](QDialog& dialog) {
    auto& chooser = static_cast<SelectMI&>(dialog);
    ListView* sets = chooser.ListView1();
    ASSERT_EQ(sets->Count(), 1);
    EXPECT_EQ(sets->Text(1), "default");
    chooser.ClickOk();
  });
  main0.Load();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main0));
  EXPECT_TRUE(main0.Actions().MenuSize[1]->isVisible()) << "the graphics probe works here";
  EXPECT_EQ(Core().QubitSizeIndex, 1);
  ListView* micro = main0.MIListWindow()->Micro();
  const char* expected[] = {"Breakpoint", "Initialize", "X180_1", "X180_2", "X90_1",  "X90_2",
                            "Y180_1",     "Y180_2",     "Y90_1",  "Y90_2",  "ZZ90_12"};
  ASSERT_EQ(micro->Count(), 11);
  for (int i = 1; i <= 11; ++i)
    EXPECT_EQ(micro->Text(i).toStdString(), expected[i - 1]);
  EXPECT_EQ(main0.MIListWindow()->windowTitle(), "Set: default");
  // A click on an entry shows its description.
  const QRect row = micro->visualItemRect(micro->topLevelItem(4));
  QTest::mouseClick(micro->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  EXPECT_EQ(main0.MIListWindow()->StatusBar1()->Text(), "Turns qubit 1 about x by 90 degrees");
  // Only when TARSEL_SCREENSHOTS names a directory is a picture of the started window written
  // there; otherwise the test writes nothing.
  if (const char* shots = std::getenv("TARSEL_SCREENSHOTS"))
    main0.grab().save(QString::fromUtf8(shots) + "/main0_startup.png");
}

}  // namespace
}  // namespace tarsel
