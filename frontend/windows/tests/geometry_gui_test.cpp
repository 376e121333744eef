// Sizes and places in a real window, at the main window's first size: the
// program list follows every size its window gets, list and panel end at the
// bottom of the client area, the editor fits the workspace and shows Check
// norm whole, minimised and maximised program windows, the About box, the
// SelectMI column, the main window's least size and the panel's bands as the
// screen shows them. TARSEL_SCREENSHOT_DIR, when set, receives a picture of
// each case.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "application_fixture.h"
#include "editor/default_mi.h"
#include "editor/editor_windows.h"
#include "flex_grid.h"
#include "mi_list/mi_list.h"
#include "mi_table_ops.h"
#include "program_files.h"
#include "twips.h"
#include "value_color.h"
#include "window_openers.h"

namespace tarsel::testing {
namespace {

constexpr char kSample[] = "Programs/sample.tsp";

void SaveShot(QWidget& widget, const std::string& name) {
  if (const char* dir = std::getenv("TARSEL_SCREENSHOT_DIR"))
    widget.grab().save(QString::fromLocal8Bit(dir) + "/geom-" + QString::fromStdString(name) +
                       ".png");
}

class GeometryGuiTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    Start(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
  }
  QMdiSubWindow* Frame(int p) const { return main_->Hooks().program_window(p); }
  static int ListHeight(DefaultPG& window) { return twips::GeometryOf(window.PG()).height; }
  static int ClientHeight(const DefaultPG& window) { return twips::ToTwips(window.height()); }
  // Without a panel the list fills the client area below the toolbar.
  static int FullListHeight(const DefaultPG& window) {
    return ClientHeight(window) - kProgramToolbarHeight;
  }
  // Where `widget` lies in the workspace's visible area, in its pixels.
  QRect InWorkspace(const QWidget& widget) const {
    QWidget* viewport = main_->Area()->viewport();
    return QRect(widget.mapTo(viewport, QPoint(0, 0)), widget.size());
  }
  QRect Workspace() const { return main_->Area()->viewport()->rect(); }
  // Makes `window` the active one. Real-window tests running side by side on
  // one display take the focus from each other: ask again a few times.
  static bool Activate(QWidget& window) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      window.activateWindow();
      if (QTest::qWaitForWindowActive(&window, 1000))
        return true;
    }
    return false;
  }
  // Delivers what the last step posted, then lets the window system answer
  // until `done` holds; false when it never does.
  template <typename Done>
  static bool SettledWhen(Done done) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return QTest::qWaitFor(done);
  }
  // The program window of slot p is up.
  bool Shown(int p) const { return Frame(p) != nullptr && Frame(p)->isVisible(); }
};

TEST_F(GeometryGuiTest, ProgramListFollowsEverySizeItsWindowGets) {
  const int sh = main_->InnerHeight();
  ASSERT_EQ(sh, 5715) << "the main window's first inner height";
  const struct {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"new", [this] { main_->Toolbar1()->Action(2)->trigger(); }},
      {"opened", [] { OpenQuantumProgram(kSample); }},
      {"arranged", [this] { main_->MenuArrange_Click(); }},
  };
  // Every program window shown, and at least one, has its list laid out.
  const auto laid_out = [&] {
    int shown = 0;
    for (int p = 1; p <= kProgramSlots; ++p) {
      DefaultPG* window = Window(p);
      if (window == nullptr || !window->isVisible())
        continue;
      ++shown;
      if (window->Height() != sh || ListHeight(*window) != FullListHeight(*window))
        return false;
    }
    return shown > 0;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_TRUE(SettledWhen(laid_out));
    for (int p = 1; p <= kProgramSlots; ++p) {
      DefaultPG* window = Window(p);
      if (window == nullptr || !window->isVisible())
        continue;
      SCOPED_TRACE(p);
      EXPECT_EQ(window->Height(), sh) << "one tiled row fills the height";
      EXPECT_EQ(ListHeight(*window), FullListHeight(*window));
    }
    SaveShot(*main_, std::string("list-") + c.name);
  }
}

TEST_F(GeometryGuiTest, ListWithAPanelIsShorterThanWithout) {
  OpenQuantumProgram(kSample);
  DefaultPG& window = *Window(1);
  EXPECT_TRUE(SettledWhen([&] { return ListHeight(window) == FullListHeight(window); }));
  const int without = ListHeight(window);
  window.Toolbar1().Action(kRunButton)->trigger();  // halts at the breakpoint
  ASSERT_EQ(Core().ProgramQubits(1), 2);
  // The one-row panel takes 1845 twips of a window with the documented frame.
  const int with_panel =
      ClientHeight(window) + kProgramFrameHeight - 1845 - WindowsBorderAllowance();
  EXPECT_TRUE(SettledWhen([&] { return ListHeight(window) == with_panel; }));
  EXPECT_EQ(ListHeight(window), with_panel);
  EXPECT_LT(ListHeight(window), without);
  SaveShot(*main_, "list-run");
}

TEST_F(GeometryGuiTest, ListAndPanelEndAtTheBottomOfTheClientArea) {
  main_->MenuNew_Click();
  ASSERT_TRUE(SettledWhen([&] { return Shown(1); }));
  DefaultPG& window = *Window(1);
  ASSERT_NE(Frame(1)->height() - window.height(), twips::ToPixels(kProgramFrameHeight))
      << "the workspace's frame is the one the constants were made for: nothing to show here";
  // 0: no panel; then one row, two rows, and the four rows of the most qubits.
  for (int n : {0, 2, 8, 9, 16, 32}) {
    SCOPED_TRACE(n);
    if (n > 0) {
      Core().ProgramQubits(1) = static_cast<int16_t>(n);
      DrawProgramQubits(1);
    }
    QWidget& lowest = n > 0 ? static_cast<QWidget&>(*window.Panel().Qubit(n))
                            : static_cast<QWidget&>(window.PG());
    ASSERT_TRUE(SettledWhen([&] { return lowest.isVisible(); }));
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!control->isVisible())
        continue;
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_TRUE(window.rect().contains(control->geometry()));
    }
    // The documented proportions: the lowest control ends at the bottom.
    EXPECT_EQ(lowest.geometry().bottom(), window.rect().bottom());
    if (n > 0) {
      const QImage screen = window.grab().toImage();
      const QPoint bottom(lowest.geometry().center().x(), lowest.geometry().bottom());
      EXPECT_EQ(screen.pixel(bottom), lowest.palette().color(QPalette::Dark).rgb())
          << "the picture's bottom border is drawn";
    }
    SaveShot(window, "panel-" + std::to_string(n));
  }
}

TEST_F(GeometryGuiTest, EditorFitsTheWorkspaceAtTheFirstSize) {
  main_->MIListWindow()->Micro()->SetSelectedIndex(3);
  OpenSelectedMI();
  DefaultMI* editor = ExistingEditorWindow(1);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
  EXPECT_TRUE(SettledWhen([&] { return Workspace().contains(editor->Frame().geometry()); }));
  EXPECT_TRUE(Workspace().contains(editor->Frame().geometry()))
      << "the whole editor window, frame and title included: " << editor->Frame().geometry().y()
      << "+" << editor->Frame().geometry().height() << " in " << Workspace().height();
  for (QWidget* control : editor->findChildren<QWidget*>()) {
    if (!control->isVisible() || control->parentWidget() != editor)
      continue;
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_TRUE(Workspace().contains(InWorkspace(*control)));
    EXPECT_TRUE(editor->rect().contains(control->geometry()));
  }
  // Check norm answers its own key; Alt+C stays Cancel's.
  const bool before = editor->Check1->isChecked();
  ASSERT_TRUE(Activate(*main_)) << "keys go to the active window only";
  editor->Text2->setFocus();
  QTest::keyClick(editor->Text2, Qt::Key_N, Qt::AltModifier);
  // A mnemonic clicks its button a moment later, as a mouse click shows.
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->Check1->isChecked() != before; }));
  EXPECT_EQ(editor->Check1->text().indexOf("&C", 0, Qt::CaseInsensitive), -1);
  SaveShot(*main_, "editor");
}

TEST_F(GeometryGuiTest, CheckNormShowsWholeBesideTheFieldGridsCaption) {
  main_->MIListWindow()->Micro()->SetSelectedIndex(3);
  OpenSelectedMI();
  DefaultMI& editor = *ExistingEditorWindow(1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  const QCheckBox& box = *editor.Check1;
  ASSERT_TRUE(box.isVisible());
  // The caption as the window's font measures it, beside the check box.
  EXPECT_GE(box.width(), box.sizeHint().width());
  EXPECT_GE(box.height(), box.fontMetrics().height());
  EXPECT_GE(box.height(), box.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &box));
  EXPECT_TRUE(editor.rect().contains(box.geometry()));
  for (const QWidget* other :
       {static_cast<QWidget*>(editor.Label4[1]), static_cast<QWidget*>(editor.Grid1[0]),
        static_cast<QWidget*>(editor.Grid1[1])}) {
    SCOPED_TRACE(other->objectName().toStdString());
    EXPECT_FALSE(box.geometry().intersects(other->geometry()));
  }
  for (const FlexGrid* grid : editor.Grid1)
    EXPECT_EQ(twips::GeometryOf(*grid).height, 3495) << "both grids at their full height";
  SaveShot(editor, "check-norm");
}

TEST_F(GeometryGuiTest, FieldGridShowsAllItsRows) {
  main_->MIListWindow()->Micro()->SetSelectedIndex(3);
  OpenSelectedMI();
  DefaultMI& editor = *ExistingEditorWindow(1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  EXPECT_TRUE(SettledWhen([&] {
    return !editor.Grid1[0]->verticalScrollBar()->isVisible() &&
           !editor.Grid1[1]->verticalScrollBar()->isVisible();
  }));
  for (int g = 0; g < 2; ++g) {
    SCOPED_TRACE(g);
    FlexGrid& grid = *editor.Grid1[g];
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    const QRect last = grid.visualRect(grid.model()->index(grid.Rows() - 1, 0));
    EXPECT_TRUE(grid.viewport()->rect().contains(last)) << "row " << grid.Rows() - 1;
  }
  EXPECT_EQ(editor.Grid1[1]->Rows(), 13);
  SaveShot(editor, "grid");
}

TEST_F(GeometryGuiTest, MinimisedProgramWindowGoesToTheIconRow) {
  main_->MenuNew_Click();
  ASSERT_TRUE(SettledWhen([&] { return Shown(1); }));
  Frame(1)->showMinimized();
  const int sh = main_->InnerHeight();
  const QPoint icon_row(twips::ToPixels(3540), twips::ToPixels(sh - 375));
  EXPECT_TRUE(SettledWhen([&] { return Frame(1)->pos() == icon_row; }));
  EXPECT_EQ(Frame(1)->pos(), icon_row);
  SaveShot(*main_, "minimised");
}

TEST_F(GeometryGuiTest, MaximisedProgramWindowFillsTheWorkspace) {
  main_->MenuNew_Click();
  ASSERT_TRUE(SettledWhen([&] { return Shown(1); }));
  Frame(1)->showMaximized();
  EXPECT_TRUE(SettledWhen([&] { return Frame(1)->geometry() == Workspace(); }));
  EXPECT_EQ(Frame(1)->geometry(), Workspace());
  main_->MenuArrange_Click();
  EXPECT_TRUE(SettledWhen([&] { return Frame(1)->geometry() == Workspace(); }));
  EXPECT_EQ(Frame(1)->geometry(), Workspace()) << "the arrangement leaves it so";
  EXPECT_TRUE(Frame(1)->isMaximized());
  SaveShot(*main_, "maximised");
}

TEST_F(GeometryGuiTest, AboutBoxIsCentredOnTheScreen) {
  main_->move(10, 10);
  EXPECT_TRUE(SettledWhen([&] { return main_->pos() == QPoint(10, 10); }));
  driver_->ExpectDialog("frmAbout", [](QDialog& about) {
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QRect screen = about.screen()->geometry();
    const QPoint off = about.frameGeometry().center() - screen.center();
    EXPECT_LE(std::abs(off.x()), 1);
    EXPECT_LE(std::abs(off.y()), 1);
    if (const char* dir = std::getenv("TARSEL_SCREENSHOT_DIR"))
      about.screen()->grabWindow(0).save(QString::fromLocal8Bit(dir) + "/geom-about.png");
    about.close();
  });
  main_->MenuAbout_Click();
}

TEST_F(GeometryGuiTest, SelectMIColumnLeavesRoomBesideIt) {
  const struct {
    int sets;      // beside the shipped one
    int narrower;  // twips, with a scroll bar or without
  } cases[] = {{0, 375}, {29, 625}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sets);
    for (int i = 1; i <= c.sets; ++i)
      ASSERT_TRUE(
          QDir().mkpath(QString::fromStdString(DataRoot()) + QStringLiteral("MI/set%1").arg(i)));
    driver_->ExpectDialog("SelectMI", [&](QDialog& dialog) {
      auto& chooser = static_cast<SelectMI&>(dialog);
      dialog.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
      ListView& list = *chooser.ListView1();
      ASSERT_EQ(list.Count(), 1 + c.sets);
      EXPECT_EQ(list.columnWidth(0), twips::ToPixels(twips::GeometryOf(list).width - c.narrower));
      if (const char* dir = std::getenv("TARSEL_SCREENSHOT_DIR"))
        dialog.grab().save(QString::fromLocal8Bit(dir) +
                           QStringLiteral("/geom-selectmi-%1.png").arg(1 + c.sets));
      chooser.ClickCancel();
    });
    Openers().select_set();
  }
}

TEST_F(GeometryGuiTest, MainWindowReturnsToItsLeastOuterSize) {
  const QSize least(twips::ToPixels(8520), twips::ToPixels(6420));
  // Made smaller from outside, as a window manager or another program may.
  main_->windowHandle()->resize(100, 100);
  EXPECT_TRUE(QTest::qWaitFor([&] { return main_->frameGeometry().size() == least; }))
      << main_->frameGeometry().width() << " x " << main_->frameGeometry().height();
}

TEST_F(GeometryGuiTest, PanelBandBoundariesFallAtTheNearestPixelOfEachThird) {
  main_->MenuNew_Click();
  ASSERT_TRUE(SettledWhen([&] { return Shown(1); }));
  Core().ProgramQubits(1) = 3;
  for (int q = 1; q <= 3; ++q) {
    Core().QubitX(1, q) = 0;
    Core().QubitY(1, q) = 0.5;
    Core().QubitZ(1, q) = 1;
  }
  DrawProgramQubits(1);
  DefaultPG& window = *Window(1);
  ASSERT_TRUE(SettledWhen([&] {
    for (int q = 1; q <= 3; ++q) {
      if (!window.Panel().Qubit(q)->isVisible())
        return false;
    }
    return true;
  }));
  const QImage screen = window.grab().toImage();
  SaveShot(window, "bands");
  for (int q = 1; q <= 3; ++q) {
    SCOPED_TRACE(q);
    const QubitPicture& picture = *window.Panel().Qubit(q);
    // The drawing area lies inside a border of one pixel.
    const QRect client = picture.geometry().adjusted(1, 1, -1, -1);
    const double h = twips::ToTwips(client.height()) / 3.0;
    std::vector<int> lines;
    for (int y = client.top(); y <= client.bottom(); ++y) {
      if (screen.pixelColor(client.center().x(), y) == QColor(Qt::black))
        lines.push_back(y - client.top());
    }
    EXPECT_EQ(lines, (std::vector<int>{twips::ToPixels(h), twips::ToPixels(2 * h)}));
    EXPECT_EQ(screen.pixelColor(client.center().x(), client.top()), ToQColor(ValueColor(0)));
    EXPECT_EQ(screen.pixelColor(client.center().x(), client.bottom()), ToQColor(ValueColor(1)));
  }
}

}  // namespace
}  // namespace tarsel::testing
