// The program window's commands: toolbar buttons, keys on the list, the
// double-click on a step, and the close with its question.
#include <QCloseEvent>

#include "events.h"
#include "keys.h"
#include "modal_driver.h"
#include "paths.h"
#include "plain_name.h"
#include "program/close_question.h"
#include "program/default_pg.h"
#include "program/program_window_messages.h"
#include "program/program_windows.h"
#include "program_files.h"
#include "run_controls.h"
#include "runner.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel {
namespace {

constexpr int kKeyD = 68;
constexpr int kKeyS = 83;

// The file a micro-instruction step stands for: `name`, the file its line
// names, as the copy in the program's directory that the engine ran with,
// else the set's own file; names match without regard to letter case. A step
// read from a program file that is no plain name (..\other\x) stands for no
// file of either directory.
std::optional<std::string> StepFile(int p, const std::string& name) {
  const TarselCore& core = Core();
  if (!fs::IsPlainName(name))
    return std::nullopt;
  if (auto copy = fs::ResolveExisting(core.DataRoot + DirectoryOf(core.ProgramFiles(p)) + name))
    return copy;
  if (core.MISetDir.empty())
    return std::nullopt;
  return fs::ResolveExisting(core.MISetDir + name);
}

}  // namespace

void DefaultPG::OnButtonClick(int button) {
  const int p = Slot();
  switch (button) {
    case kClearButton:
      ClearProgram();
      break;
    case kSaveButton:
      SaveProgram(p);
      break;
    case kRunButton:
      RunProgram(p, kRunMode);
      break;
    case kStepButton:
      RunProgram(p, kStepMode);
      break;
    case kBackButton:
      StepBack(p);
      break;
    case kRemoveButton:
      // Stop while this program holds the engine, Delete otherwise.
      if (Core().RunningProgram == p)
        ResetProgram(p);
      else
        DeleteSelectedItem();
      break;
    default:  // Update MI: hidden, and does nothing
      break;
  }
}

void DefaultPG::OnKeyDown(int& key_code, int shift) {
  if (Core().RunningProgram != -1) {
    // No edit while a program holds the engine.
    Beep();
    key_code = 0;
    return;
  }
  const int p = Slot();
  if (p <= 0)
    return;
  if (key_code == key::kDelete || (key_code == kKeyD && shift == kCtrlMask)) {
    DeleteProgramItem(p);
    key_code = 0;
  } else if (key_code == kKeyS && shift == kCtrlMask) {
    SaveProgram(p);
    key_code = 0;
  }
}

void DefaultPG::DeleteSelectedItem() {
  const int p = Slot();
  const int selected = list_->SelectedIndex();
  if (p < 1 || p > kProgramSlots || selected < 2)
    return;
  Core().ProgramChanged(p) = kTrue;
  list_->Remove(selected);
  FitColumn();
}

void DefaultPG::ClearProgram() {
  const int p = Slot();
  const int removed = list_->Count() - 1;
  for (int i = 0; i < removed; ++i)
    list_->Remove(2);
  // A cleared list no longer matches the file: a later run saves it first and
  // the close asks, so the engine never runs the old file under an empty list.
  if (removed > 0 && p >= 1 && p <= kProgramSlots)
    Core().ProgramChanged(p) = kTrue;
  FitColumn();
}

void DefaultPG::OnDblClick() {
  const int p = Slot();
  const int selected = list_->SelectedIndex();
  if (p < 1 || p > kProgramSlots || selected < 1 || list_->Icon(selected) != kMicroInstructionIcon)
    return;
  const std::optional<std::string> file = StepFile(p, ItemFile(selected));
  if (file && ProgramHooks().open_read_only_copy)
    ProgramHooks().open_read_only_copy(*file, ItemText(selected));
}

void DefaultPG::closeEvent(QCloseEvent* event) {
  if (AcceptUnload())
    event->accept();
  else
    event->ignore();
}

bool DefaultPG::AcceptUnload() {
  TarselCore& core = Core();
  const int p = Slot();
  if (core.AppClosing != kFalse || core.OpenProgramCount < 1 || p <= 0 || p > kProgramSlots)
    return true;
  if (core.RunningProgram == p) {
    MsgBox(messages::kCannotCloseRunning, MsgButtons::OkOnly, MsgIcon::Critical);
    return false;
  }
  if (core.ProgramChanged(p) != kFalse && !MayCloseAfterSaveQuestion(p, SaveProgram))
    return false;
  core.OpenProgramCount -= 1;
  core.ProgramFiles(p).clear();
  core.ProgramChanged(p) = kFalse;
  return true;
}

}  // namespace tarsel
