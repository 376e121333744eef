#include "run_controls.h"

#include "events.h"
#include "modal_driver.h"
#include "program_files.h"
#include "program_messages.h"
#include "run_state.h"
#include "run_views.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

using run::kBackButton;
using run::kStartButton;
using run::kStepButton;

// Marks a ResetProgram call in progress for as long as it runs.
class ResetGuard {
 public:
  ResetGuard() { run::ActiveGuards().reset_active = true; }
  ~ResetGuard() { run::ActiveGuards().reset_active = false; }
  ResetGuard(const ResetGuard&) = delete;
  ResetGuard& operator=(const ResetGuard&) = delete;
};

void SetButtonsEnabled(int p, int first, int last, bool enable) {
  for (int button = first; button <= last; ++button)
    run::SetButtonEnabled(p, button, enable);
}

// Moves the mark back over breakpoints, never below item 2.
void MoveMarkBack(int p) {
  int32_t& counter = Core().ProgramCounter(p);
  do {
    if (counter <= 2) {
      counter = 2;
      return;
    }
    counter -= 1;
  } while (run::SmallIcon(p, counter) == kBreakpointIcon);
}

void ShowHistory(int p, int i) {
  TarselCore& core = Core();
  // A breakpoint at item 2 has no stored values: nothing has run before it,
  // so the panel shows no qubits rather than values of a later item.
  if (core.HistoryValid(i) == kFalse) {
    core.ProgramQubits(p) = 0;
    return;
  }
  for (int q = 1; q <= kMaxQubits; ++q) {
    core.QubitX(p, q) = core.HistoryX(i, q);
    core.QubitY(p, q) = core.HistoryY(i, q);
    core.QubitZ(p, q) = core.HistoryZ(i, q);
  }
}

// The run of p is over: its mark cleared, no step current, no program
// holding the engine; `command` is the engine command kept for p.
void ReleaseEngine(int p, int32_t command) {
  TarselCore& core = Core();
  const int counter = core.ProgramCounter(p);
  if (counter >= 1 && counter <= run::ItemCount(p))
    run::UnmarkItem(p, counter);
  core.ProgramCounter(p) = -1;
  core.EngineCommand(p) = command;
  core.RunningProgram = -1;
}

}  // namespace

void ResetProgram(int p) {
  TarselCore& core = Core();
  if (p < 1 || p > kProgramSlots || run::ActiveGuards().reset_active)
    return;
  if (core.RunningProgram > 0 && core.RunningProgram != p)
    return;
  ResetGuard guard;
  ReleaseEngine(p, -2);
  // Delete from here on: in the event pass below a click on the button
  // removes an item, since no program holds the engine any more.
  run::ShowStopButton(p, run::StopButton::kDelete);
  SetProgramEditing(p, true);
  run::SetHeader(p, "Program reset");
  SetButtonsEnabled(p, kStartButton, kBackButton, true);
  core.PauseControl.Fill(0);
  // Without the engine nothing of a run can be open: the call is passed over.
  run::ResetCall(p);
  core.EngineCommand(p) = -1;
  core.ProgramQubits(p) = 0;
  run::DrawProgramQubits(p);
  SetMousePointer(MousePointer::Default);
  run::FitColumn(p);
  DoEvents();
}

void AbandonRun() {
  TarselCore& core = Core();
  const int p = core.RunningProgram > 0 ? core.RunningProgram : run::ActiveGuards().runner_slot;
  if (p < 1 || p > kProgramSlots)
    return;
  ReleaseEngine(p, -1);
  core.RunActive = kFalse;
  core.PauseControl.Fill(0);
}

void StepBack(int p) {
  TarselCore& core = Core();
  if (core.RunningProgram < 1 || core.RunningProgram != p) {
    MsgBox(messages::kCannotStepBack, MsgButtons::OkOnly, MsgIcon::Critical);
    return;
  }
  // Inside an event pass of a run call the mark belongs to that call.
  if (run::ActiveGuards().runner_slot != 0 || run::ActiveGuards().reset_active)
    return;
  // Beyond the history the engine's position could not be caught up with
  // by a replay.
  if (core.ProgramCounter(p) > kHistoryItems) {
    MsgBox(messages::kHistoryLimit, MsgButtons::OkOnly, MsgIcon::Information);
    return;
  }
  run::UnmarkItem(p, core.ProgramCounter(p));
  MoveMarkBack(p);
  run::MarkItem(p, core.ProgramCounter(p));
  ShowHistory(p, core.ProgramCounter(p));
  run::DrawProgramQubits(p);
}

void SetProgramEditing(int p, bool enable) {
  SetButtonsEnabled(p, 1, kStartButton, enable);
  if (RunControlsView* controls = Views().controls)
    controls->SetEditingControlsEnabled(enable);
  SetRunControls(p, enable);
  DoEvents();
}

void SetRunControls(int p, bool enable) {
  if (RunControlsView* controls = Views().controls)
    controls->SetRunMenusEnabled(enable);
  SetButtonsEnabled(p, kStepButton, kBackButton, enable);
}

}  // namespace tarsel
