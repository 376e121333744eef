// What the editor tests share: a set directory with a few qubits, the
// documented start-up values the editor reads, and the table operations the
// main window connects (storing under a name, allocating a slot), played
// here as their documented steps so the editor's own steps can be checked.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>

#include "editor/default_mi.h"
#include "editor/editor_hooks.h"
#include "editor/editor_names.h"
#include "editor/editor_windows.h"
#include "editor/key_text_box.h"
#include "flex_grid.h"
#include "mi_file.h"
#include "paths.h"
#include "tarsel_core.h"
#include "window_fixture.h"
#include "winfs.h"

namespace tarsel::testing {

class EditorTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    TarselCore& core = Core();
    const int order[] = {0, 1, 2, 9, 3, 4, 5, 10, 6, 7, 8, 11};
    for (int r = 0; r < kFieldParameters; ++r)
      core.FieldColumnOrder(r) = static_cast<int16_t>(order[r]);
    core.ClipText.assign(1, '0');  // its start value
    core.MISetDir = DataRoot();
    core.MISetDir.append("MI/test/");
    std::filesystem::create_directories(core.MISetDir);
    SetQubits(3);
    EditorHooks& hooks = EditorHooksInUse();
    hooks = EditorHooks{};
    hooks.CommitMIName = [this](int k) { return CommitMINameAsDocumented(k); };
    hooks.AllocateMI = [] { return AllocateSlot(); };
    hooks.RefreshMIList = [this] { ++refreshes_; };
    hooks.SetMIListItemText = [this](int k, const std::string& text) { list_text_[k] = text; };
  }

  void TearDown() override {
    DestroyEditorWindows();
    EditorHooksInUse() = EditorHooks{};
    WindowTest::TearDown();
  }

  static void SetQubits(int n) { Core().QubitCount = static_cast<int16_t>(n); }

  static int AllocateSlot() {
    TarselCore& core = Core();
    int k = 1;
    while (k <= core.MICount && core.MITable(k).Used != kFalse)
      ++k;
    if (k > core.MICount)
      core.MICount = static_cast<int16_t>(k);
    core.MITable(k) = MIRecord{};
    core.MITable(k).Used = kTrue;
    core.MITable(k).TimeStepMode = 1;
    return k;
  }

  // A used slot named `name` (with extension), optionally stored on disk.
  static int AddMI(const std::string& name, bool stored) {
    const int k = AllocateSlot();
    MIRecord& r = Core().MITable(k);
    r.Name = name;
    r.About = "(none)";
    if (stored) {
      EXPECT_EQ(WriteMIFile(k), 0);
    }
    return k;
  }

  static constexpr const char* kSameName = "Another Micro instruction has the same name.";

  int CommitMINameAsDocumented(int k) {
    MIRecord& r = Core().MITable(k);
    if (r.Name.find('.') == std::string::npos)
      r.Name += ".mi";
    list_text_[k] = StripExtension(r.Name);
    for (int i = 1; i <= kMaxMI; ++i) {
      if (i != k && Core().MITable(i).Used != kFalse && Core().MITable(i).Name == r.Name) {
        MsgBox(kSameName, MsgButtons::OkOnly, MsgIcon::Exclamation);
        return 2;
      }
    }
    ++stores_;
    return WriteMIFile(k);
  }

  // Opens slot k in an editor window, shown and active, and returns it.
  DefaultMI& Open(int k) {
    const int e = OpenMIEditor(k);
    EXPECT_GT(e, 0);
    DefaultMI& w = MIEditors(e);
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }

  bool SetFileExists(const std::string& name) const {
    std::string path = Core().MISetDir;
    path.append(name);
    return fs::FileExists(path);
  }

  void ExpectNameTaken() {
    driver_->ExpectMessage(kSameName, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  }

  int refreshes_ = 0;
  int stores_ = 0;
  std::map<int, std::string> list_text_;
};

}  // namespace tarsel::testing
