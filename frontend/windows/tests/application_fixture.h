// The whole application in a test: the main window with every window
// connected, started on a copy of the shipped data with the shipped set
// chosen in the scripted SelectMI dialog, the way a new user starts it.
// Header only: every window test is its own executable.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/select_mi.h"
#include "main0/main0.h"
#include "main0/window_wiring.h"
#include "program/default_pg.h"
#include "program/program_windows.h"
#include "run_controls.h"
#include "tarsel_core.h"
#include "window_fixture.h"

namespace tarsel::testing {

class ApplicationTest : public WindowTest {
 protected:
  // `quit` is what ends the application (counted here when empty). Without
  // graphics the probe answers as it does offscreen.
  void Start(bool graphics, std::function<void()> quit = nullptr) {
    if (!quit)
      quit = [this] { ++quits_; };
    const GraphicsVerdict verdict =
        graphics ? GraphicsVerdict::kWorks : GraphicsVerdict::kNoDisplay;
    main_ = std::make_unique<Main0>(
        Main0Options{DataRoot(), [verdict] { return verdict; }, std::move(quit)});
    ConnectWindows(*main_);
    driver_->ExpectDialog("SelectMI", [](QDialog& dialog) {
      auto& chooser = static_cast<SelectMI&>(dialog);
      ASSERT_EQ(chooser.ListView1()->Text(1), "default");
      chooser.ClickOk();
    });
    main_->Load();
  }

  void TearDown() override {
    if (Core().RunningProgram > 0)
      ResetProgram(Core().RunningProgram);
    Core().AppClosing = kTrue;  // the windows close without questions
    main_.reset();
    WindowTest::TearDown();
  }

  // The window of the program slot `p` (nullptr when it has none).
  static DefaultPG* Window(int p) { return ExistingProgramWindow(p); }
  // The item marked as current (0 when none).
  static int Marked(DefaultPG& window) {
    for (int i = 1; i <= window.ItemCount(); ++i) {
      if (window.ItemSmallIcon(i) == kCurrentStepImage)
        return i;
    }
    return 0;
  }

  std::unique_ptr<Main0> main_;
  int quits_ = 0;
};

}  // namespace tarsel::testing
