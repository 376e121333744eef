// What the runner, reset and step back need of the windows.
//
// The model knows no window class: a program window, the main window and the
// three-dimensional view register themselves here behind these small
// interfaces, and the runner drives them through them. A slot without a
// registered window, or a view that is not loaded, is simply skipped: from
// the first engine call on, a failing window operation never stops a run.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "tarsel_core.h"

namespace tarsel {

// A program window (slot p): its item list `PG`, toolbar `Toolbar1` and
// qubit panel. Item indices are 1-based; an item's large icon is its kind
// (12 start, 1 micro instruction, 14 program call, 2 breakpoint).
class ProgramView {
 public:
  virtual ~ProgramView() = default;
  virtual int ItemCount() const = 0;
  virtual int ItemIcon(int index) const = 0;
  virtual int ItemSmallIcon(int index) const = 0;
  virtual void SetItemSmallIcon(int index, int icon) = 0;
  // What the window shows of the item.
  virtual std::string ItemText(int index) const = 0;
  // The exact file name that the "@" line of a program file gave the step
  // item `index`, its bytes as they stood there (the text shows the name
  // without its ending, and a name that is no valid UTF-8 with replacement
  // characters); nothing for an item the user added.
  virtual std::optional<std::string> ItemStoredName(int index) const = 0;
  // The file the step item `index` names in its program's "@" line: its
  // stored name when it was read from one, else its text with the ending of
  // its kind. "" for an item that is no step. What Start checks, a save
  // writes and the engine reads are this one name.
  std::string ItemFile(int index) const;
  // Text of the first column header of `PG`.
  virtual void SetHeaderText(const std::string& text) = 0;
  // Toolbar buttons 1 to 7.
  virtual void SetButtonEnabled(int button, bool enabled) = 0;
  virtual void SetButtonImage(int button, int image, const std::string& tool_tip) = 0;
  // The column fit of the list: width - 625 twips when the items exceed the
  // list's height / 275, else width - 375.
  virtual void FitColumn() = 0;
  // DrawProgramQubits for this slot: ProgramQubits(p) qubits from QubitX/Y/Z(p, q).
  virtual void DrawQubits() = 0;

  // Filling the list from a program file or for a new program.
  virtual void ClearItems() = 0;
  // Appends an item whose large and small icon are both `icon`, keeping
  // `stored_name` when a program file's line gave it (ItemStoredName).
  virtual void AppendItem(const std::string& text, int icon,
                          const std::optional<std::string>& stored_name) = 0;
  // Appends an item the user adds: it has no stored name.
  void AddItem(const std::string& text, int icon) { AppendItem(text, icon, std::nullopt); }
  // The window's caption: the program's name.
  virtual void SetCaption(const std::string& caption) = 0;
  // The window's Tag: its slot number as text.
  virtual void SetTag(const std::string& tag) = 0;
  // Shows the window (not modal).
  virtual void Show() = 0;
  virtual bool IsVisible() const = 0;
};

// The controls outside the program windows that follow the run state: the
// main window's menus and toolbar and the micro-instruction list window.
class RunControlsView {
 public:
  virtual ~RunControlsView() = default;
  // The editing controls: MIList and its toolbar, the main toolbar, the
  // File, Settings and Window menus, MenuSize 0-3 and MenuSteps 0-2.
  virtual void SetEditingControlsEnabled(bool enable) = 0;
  // MenuBack enabled = not enable; MenuProject (Tools) and MenuHelp = enable.
  virtual void SetRunMenusEnabled(bool enable) = 0;
};

// The three-dimensional qubit view `sQubit` as the runner uses it.
class QubitAnimationView {
 public:
  virtual ~QubitAnimationView() = default;
  // Loads the view for QubitViewCount qubits and shows it; nothing when it is
  // loaded already.
  virtual void Load() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Draw_Qubit: draws ViewX/ViewY/ViewZ while RunActive is true.
  virtual void DrawQubits() = 0;
};

// The registered windows; every pointer may be null.
//
// A program window registers itself in `programs` for its slot and clears
// that entry when it is destroyed: the runner looks its window up afresh
// after every event pass, so a window closed meanwhile is never touched.
struct RunViews {
  std::array<ProgramView*, kProgramSlots + 1> programs{};  // index 1 to 10
  RunControlsView* controls = nullptr;
  QubitAnimationView* animation = nullptr;
  // Creates the program window of slot p, or reuses the one that exists,
  // and returns it (registered in `programs`); may return null.
  std::function<ProgramView*(int p)> create_program;
  // ArrangeWindows of the main window.
  std::function<void()> arrange_windows;
};

RunViews& Views();
// The window of slot p, or null (also for p outside 1 to 10).
ProgramView* ProgramViewOf(int p);
// The window of slot p, created through `create_program` when the slot has
// none yet; null when there is no factory or it made none.
ProgramView* ProgramWindowFor(int p);
// ArrangeWindows, when the main window has registered it.
void ArrangeProgramWindows();

}  // namespace tarsel
