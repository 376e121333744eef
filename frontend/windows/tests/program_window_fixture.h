// What the program window tests share: the window tests' fixture with no
// program holding the engine, program windows made through the slot table,
// and a stand-in for the micro-instruction list `Micro` as a drag source.
// Header only: every window test is its own executable.
#pragma once

#include <QCoreApplication>
#include <QTreeWidgetItem>
#include <memory>
#include <string>
#include <vector>

#include "list_view.h"
#include "program/default_pg.h"
#include "program/program_windows.h"
#include "program_files.h"
#include "tarsel_core.h"
#include "window_fixture.h"

namespace tarsel::testing {

class ProgramWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Core().RunningProgram = -1;
    InstallProgramWindows();
    micro_ = std::make_unique<ListView>();
    micro_->setObjectName(QStringLiteral("Micro"));
    micro_->Add(0, QString(), QStringLiteral("Breakpoint"), 8, 8);
    micro_->Add(0, QStringLiteral("MI1"), QStringLiteral("Rotate"), 1, 1);
    micro_->Add(0, QStringLiteral("MI2"), QStringLiteral("Swap"), 19, 19);
  }

  void TearDown() override {
    Core().AppClosing = kTrue;  // close without questions
    for (int p = 1; p <= kProgramSlots; ++p)
      delete ExistingProgramWindow(p);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    micro_.reset();
    WindowTest::TearDown();
  }

  // A new program in the first free slot (NewProgram), with `steps` appended
  // as micro-instruction steps.
  DefaultPG& NewWindow(const std::vector<std::string>& steps = {}) {
    int p = 1;
    while (p < kProgramSlots && !Core().ProgramFiles(p).empty())
      ++p;
    NewProgram();
    DefaultPG* window = ExistingProgramWindow(p);
    for (const std::string& step : steps)
      window->AddItem(step, kMicroInstructionIcon);
    return *window;
  }

  // The texts of a window's items, item 1 first.
  static std::vector<std::string> Texts(const DefaultPG& window) {
    std::vector<std::string> texts;
    for (int i = 1; i <= window.ItemCount(); ++i)
      texts.push_back(window.ItemText(i));
    return texts;
  }

  // The middle of item `index` in the list's viewport; near the bottom of
  // the viewport, below every item, for 0.
 public:
  static QPoint PointOf(DefaultPG& window, int index) {
    ListView& list = window.PG();
    if (index == 0)
      return QPoint(10, list.viewport()->height() - 2);
    return list.visualItemRect(list.topLevelItem(index - 1)).center();
  }

 protected:
  // The micro-instruction list: 1 "Breakpoint", 2 "Rotate" (a micro
  // instruction), 3 "Swap" (a program call).
  std::unique_ptr<ListView> micro_;
};

}  // namespace tarsel::testing
