// The editor's window in the workspace, a real window: the title bar of a
// fixed window (system menu and close box, nothing to minimise, maximise or
// size), and nothing that maximises it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <functional>

#include "application_fixture.h"
#include "editor/default_mi.h"
#include "editor/editor_windows.h"
#include "mi_list/mi_list.h"
#include "mi_table_ops.h"
#include "twips.h"

namespace tarsel::testing {
namespace {

class EditorFrameGuiTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    Start(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    main_->MIListWindow()->Micro()->SetSelectedIndex(3);
    OpenSelectedMI();
    DefaultMI* editor = ExistingEditorWindow(1);
    ASSERT_NE(editor, nullptr);
    editor_ = editor;
    frame_ = qobject_cast<QMdiSubWindow*>(&editor->Frame());
    ASSERT_NE(frame_, nullptr) << "the editor is a child window of the workspace";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_));
  }

  // The title bar as the style draws it and the mouse meets it.
  QStyleOptionTitleBar TitleBar() const {
    QStyleOptionTitleBar option;
    option.initFrom(frame_);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame_->windowFlags();
    option.titleBarState = frame_->windowState();
    const int height = frame_->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame_);
    option.rect = QRect(0, 0, frame_->width(), height);
    return option;
  }

  // The system menu's entry of that text, as Qt names it.
  QAction* MenuEntry(const char* text) const {
    for (QAction* action : frame_->systemMenu()->actions()) {
      if (action->text() == QString::fromLatin1(text))
        return action;
    }
    return nullptr;
  }

  // The editor's client area is the designed one.
  bool KeepsItsSize() const {
    const twips::Geometry client = twips::GeometryOf(*editor_);
    return client.width == 8100 && client.height == 5250 && frame_->size() == size_;
  }

  DefaultMI* editor_ = nullptr;
  QMdiSubWindow* frame_ = nullptr;
  QSize size_;
};

TEST_F(EditorFrameGuiTest, TitleBarHasTheSystemMenuAndTheCloseBoxOnly) {
  const QStyleOptionTitleBar title = TitleBar();
  const struct {
    const char* name;
    QStyle::SubControl control;
    bool shown;
  } buttons[] = {
      {"system menu", QStyle::SC_TitleBarSysMenu, true},
      {"close", QStyle::SC_TitleBarCloseButton, true},
      {"minimise", QStyle::SC_TitleBarMinButton, false},
      {"maximise", QStyle::SC_TitleBarMaxButton, false},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    const QRect place =
        frame_->style()->subControlRect(QStyle::CC_TitleBar, &title, b.control, frame_);
    EXPECT_EQ(place.isValid(), b.shown);
  }
  const struct {
    const char* text;
    bool shown;
  } entries[] = {
      {"&Move", true},      {"&Close", true}, {"Mi&nimize", false},
      {"Ma&ximize", false}, {"&Size", false},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.text);
    QAction* entry = MenuEntry(e.text);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->isVisible(), e.shown);
  }
}

TEST_F(EditorFrameGuiTest, NothingMaximisesIt) {
  size_ = frame_->size();
  ASSERT_TRUE(KeepsItsSize());
  const int title_height = TitleBar().rect.height();
  const struct {
    const char* name;
    std::function<void()> act;
  } means[] = {
      {"double-click on the title bar",
       [&] {
         const QPoint title(frame_->width() / 2, title_height / 2);
         // The frame learns what the pointer is over as it moves there; the
         // real pointer goes there too, so that none of its own moves tell
         // the frame otherwise.
         QCursor::setPos(frame_->mapToGlobal(title));
         ASSERT_TRUE(QTest::qWaitFor([&] { return frame_->underMouse(); }));
         QTest::mouseMove(frame_, title);
         QTest::mouseDClick(frame_, Qt::LeftButton, {}, title);
       }},
      {"the system menu's Maximize", [&] { MenuEntry("Ma&ximize")->trigger(); }},
      // The workspace maximises a window activated while the active one is.
      {"activation after a maximised window",
       [&] {
         main_->MenuNew_Click();
         QMdiSubWindow* program = main_->Hooks().program_window(1);
         ASSERT_NE(program, nullptr);
         program->showMaximized();
         ASSERT_TRUE(QTest::qWaitFor([&] { return program->isMaximized(); }));
         main_->Area()->setActiveSubWindow(frame_);
       }},
  };
  for (const auto& m : means) {
    SCOPED_TRACE(m.name);
    frame_->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeepsItsSize(); }));
    m.act();
    QTest::qWait(50);  // whatever the window system does in answer
    EXPECT_FALSE(frame_->isMaximized());
    EXPECT_TRUE(KeepsItsSize()) << frame_->width() << " x " << frame_->height();
  }
}

}  // namespace
}  // namespace tarsel::testing
