/*
 * Wraps the program windows' views and the engine calls for a run. Each per-slot helper looks up
 * slot p's view and does nothing when there is none. The engine calls pass pointers into shared
 * state held by the core. One directory for the whole process is stored by RememberRunDirectory,
 * and MainCall restores it before each engine call. Guards lives in a single static instance that
 * every caller shares.
 */
#include "run_state.h"

#include "engine_binding.h"
#include "run_views.h"
#include "same_directory.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel::run {
namespace {

// This is a function-local static, so the string is built on first use. It stays empty until
// RememberRunDirectory stores one, and while it is empty MainCall leaves the current directory
// alone.
std::string& RunDirectory() {
  static std::string dir;
  return dir;
}

}  // namespace

int ItemCount(int p) {
  const ProgramView* view = ProgramViewOf(p);
  return view != nullptr ? view->ItemCount() : 0;
}

int SmallIcon(int p, int i) {
  const ProgramView* view = ProgramViewOf(p);
  return view != nullptr ? view->ItemSmallIcon(i) : 0;
}

void MarkItem(int p, int i) {
  ProgramView* view = ProgramViewOf(p);
  if (view != nullptr && i >= 1 && i <= view->ItemCount())
    view->SetItemSmallIcon(i, kMarkIcon);
}

// The item's own icon comes back only when the mark is showing, so a breakpoint or any other small
// icon at i is left in place.
void UnmarkItem(int p, int i) {
  ProgramView* view = ProgramViewOf(p);
  if (view != nullptr && i >= 1 && i <= view->ItemCount() && view->ItemSmallIcon(i) == kMarkIcon)
    view->SetItemSmallIcon(i, view->ItemIcon(i));
}

void DrawProgramQubits(int p) {
  if (ProgramView* view = ProgramViewOf(p))
    view->DrawQubits();
}

void SetHeader(int p, const std::string& text) {
  if (ProgramView* view = ProgramViewOf(p))
    view->SetHeaderText(text);
}

void SetButtonEnabled(int p, int button, bool enabled) {
  if (ProgramView* view = ProgramViewOf(p))
    view->SetButtonEnabled(button, enabled);
}

void SetButtonImage(int p, int button, int image, const std::string& tool_tip) {
  if (ProgramView* view = ProgramViewOf(p))
    view->SetButtonImage(button, image, tool_tip);
}

void FitColumn(int p) {
  if (ProgramView* view = ProgramViewOf(p))
    view->FitColumn();
}

void ShowStopButton(int p, StopButton state) {
  if (state == StopButton::kStop)
    SetButtonImage(p, kStopButton, kStopImage, "Stop");
  else
    SetButtonImage(p, kStopButton, kDeleteImage, "Delete");
  // The button stays enabled for kStop and kDelete; only kDeleteFinished disables it.
  SetButtonEnabled(p, kStopButton, state != StopButton::kDeleteFinished);
}

bool InHistory(int i) {
  return i >= 1 && i <= kHistoryItems;
}

CallResult MainCall(int p, const std::string& program_name32) {
  TarselCore& core = Core();
  // A file dialog used while the run was halted may have moved the current
  // directory; the engine resolves every name relative to it.
  const std::string& dir = RunDirectory();
  // SetCurrentDirectory is tried only when the directories differ. If the change fails, the
  // function returns kRunDirectoryLost without calling the engine.
  if (!dir.empty() && !fs::SameDirectory(fs::CurrentDirectory(), dir) &&
      !fs::SetCurrentDirectory(dir))
    return CallResult::kRunDirectoryLost;
  const bool called = engine::CallKorvex(
      {&core.EngineStatus, &core.ProgramActive(p), &core.EngineStepMode, &core.NoOutputFiles,
       &core.EngineCommand(p), &core.ViewX(1), &core.ViewY(1), &core.ViewZ(1),
       &core.PauseControl(0), program_name32.c_str()});
  return called ? CallResult::kCalled : CallResult::kEngineMissing;
}

// A local status and the command -2 are passed, so the core's EngineStatus and EngineCommand are
// left unwritten. The coordinates come from the Current arrays, not the View ones.
bool CleanUpCall(int p, const std::string& program_name32) {
  TarselCore& core = Core();
  int32_t status = 0;
  int32_t command = -2;
  return engine::CallKorvex({&status, &core.ProgramActive(p), &core.EngineStepMode,
                             &core.NoOutputFiles, &command, &core.CurrentX(1), &core.CurrentY(1),
                             &core.CurrentZ(1), &core.PauseControl(0), program_name32.c_str()});
}

// The name passed is 32 spaces, built once and kept for later calls. The result of the call goes
// into the core's EngineCommand(p).
bool ResetCall(int p) {
  TarselCore& core = Core();
  int32_t status = 0;
  static const std::string kNoName(32, ' ');
  return engine::CallKorvex({&status, &core.ProgramActive(p), &core.EngineStepMode,
                             &core.NoOutputFiles, &core.EngineCommand(p), &core.CurrentX(1),
                             &core.CurrentY(1), &core.CurrentZ(1), &core.PauseControl(0),
                             kNoName.c_str()});
}

const std::string& RememberedRunDirectory() {
  return RunDirectory();
}

void RememberRunDirectory() {
  RunDirectory() = fs::CurrentDirectory();
}

Guards& ActiveGuards() {
  static Guards guards;
  return guards;
}

}  // namespace tarsel::run
