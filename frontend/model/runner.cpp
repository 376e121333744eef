#include "runner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine_binding.h"
#include "entry_names.h"
#include "events.h"
#include "modal_driver.h"
#include "paths.h"
#include "program_directory.h"
#include "program_files.h"
#include "program_messages.h"
#include "read_file.h"
#include "run_controls.h"
#include "run_files.h"
#include "run_state.h"
#include "run_views.h"
#include "set_files.h"
#include "status_message.h"
#include "step_names.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

using run::kBackButton;
using run::StopButton;

// Pause granularity for ShowSteps 0 (program steps), 1 (main), 2 (all).
constexpr int32_t kShowStepsCode[3] = {0, -1, 1};

enum class Outcome { Done, Reset, EngineMissing, RunDirectoryLost };

// Marks the slot of the RunProgram call in progress for as long as it runs.
class RunnerGuard {
 public:
  explicit RunnerGuard(int p) : previous_(run::ActiveGuards().runner_slot) {
    run::ActiveGuards().runner_slot = p;
  }
  ~RunnerGuard() { run::ActiveGuards().runner_slot = previous_; }
  RunnerGuard(const RunnerGuard&) = delete;
  RunnerGuard& operator=(const RunnerGuard&) = delete;

 private:
  int previous_;
};

int Qubits() {
  return std::clamp<int>(Core().QubitCount, 0, kMaxQubits);
}

std::string ProgramName32(int p) {
  std::string name = GetFileName(Core().ProgramFiles(p));
  name.resize(kProgramNameLimit, ' ');
  return name;
}

// After an event pass: true when the run must end at once, because a reset
// ran in it, or because the program's window closed (then the run is reset,
// so that nothing of it is left holding the engine).
bool RunEnded(int p) {
  if (Core().ProgramCounter(p) == -1)
    return true;
  if (ProgramViewOf(p) != nullptr)
    return false;
  ResetProgram(p);
  return true;
}

bool Refused(int p) {
  const TarselCore& core = Core();
  const int busy = run::ActiveGuards().runner_slot;
  return (core.RunningProgram >= 0 && core.RunningProgram != p) || (busy != 0 && busy != p);
}

// Moves the mark to the next micro-instruction or program-call item, passing
// the start item and breakpoints; nothing is marked past the last item.
void AdvanceMarker(int p) {
  TarselCore& core = Core();
  const int count = run::ItemCount(p);
  for (;;) {
    core.ProgramCounter(p) += 1;
    const int i = core.ProgramCounter(p);
    if (i >= count + 1)
      return;
    if (IsStepIcon(run::SmallIcon(p, i))) {
      run::MarkItem(p, i);
      return;
    }
  }
}

void CopyCurrentToPanel(int p) {
  TarselCore& core = Core();
  for (int q = 1; q <= Qubits(); ++q) {
    core.QubitX(p, q) = core.CurrentX(q);
    core.QubitY(p, q) = core.CurrentY(q);
    core.QubitZ(p, q) = core.CurrentZ(q);
  }
}

void ReplayItem(int i) {
  TarselCore& core = Core();
  for (int q = 1; q <= kMaxQubits; ++q) {
    core.CurrentX(q) = core.HistoryX(i, q);
    core.CurrentY(q) = core.HistoryY(i, q);
    core.CurrentZ(q) = core.HistoryZ(i, q);
  }
}

// The engine calls of one item: again while the engine pauses inside it.
Outcome EngineSteps(int p, const std::string& name32) {
  TarselCore& core = Core();
  const int n = Qubits();
  for (int q = 1; q <= n; ++q) {
    core.ViewX(q) = core.CurrentX(q);
    core.ViewY(q) = core.CurrentY(q);
    core.ViewZ(q) = core.CurrentZ(q);
  }
  core.RunActive = kTrue;
  do {
    const run::CallResult call = run::MainCall(p, name32);
    if (call != run::CallResult::kCalled) {
      core.RunActive = kFalse;
      return call == run::CallResult::kEngineMissing ? Outcome::EngineMissing
                                                     : Outcome::RunDirectoryLost;
    }
    if (core.AnimateQubits > 0 && Views().animation != nullptr)
      Views().animation->DrawQubits();
    for (int q = 1; q <= n; ++q) {
      core.QubitX(p, q) = core.ViewX(q);
      core.QubitY(p, q) = core.ViewY(q);
      core.QubitZ(p, q) = core.ViewZ(q);
    }
    run::DrawProgramQubits(p);
    DoEvents();
    if (RunEnded(p)) {
      core.RunActive = kFalse;
      return Outcome::Reset;
    }
  } while (core.PauseControl(0) > 0);
  core.RunActive = kFalse;
  return Outcome::Done;
}

void StoreItem(int i) {
  TarselCore& core = Core();
  for (int q = 1; q <= Qubits(); ++q) {
    core.CurrentX(q) = core.ViewX(q);
    core.CurrentY(q) = core.ViewY(q);
    core.CurrentZ(q) = core.ViewZ(q);
  }
  // The end-of-program call of a program of 1000 items has no entry.
  if (!run::InHistory(i))
    return;
  for (int q = 1; q <= kMaxQubits; ++q) {
    core.HistoryX(i, q) = core.CurrentX(q);
    core.HistoryY(i, q) = core.CurrentY(q);
    core.HistoryZ(i, q) = core.CurrentZ(q);
  }
  core.HistoryValid(i) = kTrue;
}

// The failed state: mark cleared, panel emptied, the run over.
void EnterFailedState(int p, int i) {
  TarselCore& core = Core();
  if (i > 0)
    run::UnmarkItem(p, i);
  core.ProgramQubits(p) = 0;
  core.ProgramCounter(p) = -1;
  core.ProgramActive(p) = -1;
}

void FailOnEngineStatus(int p, int i, const std::string& name32) {
  TarselCore& core = Core();
  core.PauseControl.Fill(0);
  run::CleanUpCall(p, name32);
  MsgBox(StatusMessage(core.EngineStatus), MsgButtons::OkOnly, MsgIcon::Critical);
  EnterFailedState(p, i);
}

// The run's directory is gone: the engine is only told to close its files
// (which writes nothing), never to go on in another directory.
void FailForLostDirectory(int p, int i, const std::string& name32) {
  Core().PauseControl.Fill(0);
  run::CleanUpCall(p, name32);
  MsgBox(messages::RunDirectoryLost(run::RememberedRunDirectory()), MsgButtons::OkOnly,
         MsgIcon::Critical);
  EnterFailedState(p, i);
}

// Run mode after item i: true when the call ends (program finished, or a
// breakpoint reached and marked).
bool AdvanceAfterItem(int p, int i) {
  TarselCore& core = Core();
  const int count = run::ItemCount(p);
  if (i > 0 && i <= count)
    run::UnmarkItem(p, i);
  if (core.ProgramActive(p) <= 0)
    return true;
  const int next = ++core.ProgramCounter(p);
  if (next > count)
    return false;
  const bool breakpoint = run::SmallIcon(p, next) == kBreakpointIcon;
  run::MarkItem(p, next);
  if (breakpoint)
    CopyCurrentToPanel(p);
  return breakpoint;
}

// The item loop: items from the mark on, each replayed from the history or
// run by the engine, until a halt, the end, a failure or a reset.
Outcome RunItems(int p, int step_mode, const std::string& name32) {
  TarselCore& core = Core();
  for (;;) {
    const int i = core.ProgramCounter(p);
    if (run::InHistory(i) && core.HistoryValid(i) != kFalse) {
      ReplayItem(i);
    } else {
      const Outcome outcome = EngineSteps(p, name32);
      if (outcome == Outcome::Reset)
        return outcome;
      if (outcome == Outcome::EngineMissing) {
        MsgBox(messages::EngineUnavailable(), MsgButtons::OkOnly, MsgIcon::Critical);
        EnterFailedState(p, i);
        return Outcome::Done;
      }
      if (outcome == Outcome::RunDirectoryLost) {
        FailForLostDirectory(p, i, name32);
        return Outcome::Done;
      }
      StoreItem(i);
      if (core.EngineStatus != 0) {
        FailOnEngineStatus(p, i, name32);
        return Outcome::Done;
      }
    }
    if (step_mode == kRunMode && AdvanceAfterItem(p, i))
      return Outcome::Done;
    CopyCurrentToPanel(p);
    if (step_mode == kStepMode)
      return Outcome::Done;
    run::DrawProgramQubits(p);
    DoEvents();
    if (RunEnded(p))
      return Outcome::Reset;
  }
}

// Finished (or failed): editing back on. Halted: Step and Back on.
void EndOfCall(int p) {
  TarselCore& core = Core();
  run::SetHeader(p, "Program halted");
  if (core.ProgramActive(p) <= 0) {
    run::ShowStopButton(p, StopButton::kDeleteFinished);
    run::SetHeader(p, "Program has finished");
    core.ProgramCounter(p) = -1;
    core.EngineCommand(p) = -1;
    core.RunningProgram = -1;
    SetProgramEditing(p, true);
  } else {
    run::SetButtonEnabled(p, kBackButton, true);
    SetRunControls(p, true);
  }
  run::DrawProgramQubits(p);
  SetMousePointer(MousePointer::Default);
  run::FitColumn(p);
  DoEvents();
}

std::string ProgramPath(int p) {
  return Core().DataRoot + Core().ProgramFiles(p);
}

std::string ProgramDirectory(int p) {
  return Core().DataRoot + DirectoryOf(Core().ProgramFiles(p));
}

// The engine is handed the program's file name in 32 characters and drops
// the blanks at their end: a name it would take for another (a longer one,
// "p.tsp " beside p.tsp) would run another file, or none.
bool RefusedForEngineName(int p) {
  const std::string& path = Core().ProgramFiles(p);
  const std::string name = GetFileName(path);
  if (name.size() > kProgramNameLimit) {
    MsgBox(messages::ProgramNameTooLong(name), MsgButtons::OkOnly, MsgIcon::Critical);
    return true;
  }
  const std::optional<NameFault> fault = EngineNameFault(name);
  if (!fault)
    return false;
  MsgBox(messages::ProgramNameRefusedAtStart(path, *fault), MsgButtons::OkOnly, MsgIcon::Critical);
  return true;
}

// The steps of a program's text, each as the file its line names, in order,
// as a program window reads them (breakpoints are the window's own).
std::vector<LineReading> StepsOfText(std::string_view text) {
  std::vector<LineReading> steps = WindowItems(text);
  std::erase_if(steps,
                [](const LineReading& item) { return item.kind != LineReading::Kind::kStep; });
  return steps;
}

// What the engine will read of the program: a changed program is saved by
// Start first, and its first line will carry its name; an unchanged one is
// run as it is stored, whatever its name is now, and its file must still
// hold the steps its window shows. Its steps are asked about by
// RefusedForStep.
bool RefusedForProgramText(int p) {
  const std::string& name = Core().ProgramFiles(p);
  if (Core().ProgramChanged(p) != kFalse) {
    const std::optional<NameFault> fault = HeaderFault(name);
    if (!fault)
      return false;
    MsgBox(messages::ProgramNameRefusedAtStart(name, *fault), MsgButtons::OkOnly,
           MsgIcon::Critical);
    return true;
  }
  const std::string path = ProgramPath(p);
  const std::optional<std::string> stored = fs::ReadWholeFile(path);
  // A file that cannot be read is reported missing by the engine.
  if (!stored)
    return false;
  // Another tool may have rewritten the file since it was opened: the engine
  // would run steps the window does not show, and the marks would stop
  // matching.
  if (StepsOfText(*stored) != StepsOfText(ProgramFileText(p, {}))) {
    MsgBox(messages::ProgramChangedOnDisk(path), MsgButtons::OkOnly, MsgIcon::Critical);
    return true;
  }
  const std::optional<ProgramFault> fault = StoredTextFault(*stored, name);
  if (!fault)
    return false;
  MsgBox(messages::ProgramStoredLineRefused(path, fault->fault, fault->mend), MsgButtons::OkOnly,
         MsgIcon::Critical);
  return true;
}

// No run deletes or writes the file of the program it runs, nor of a program
// an entry of the set calls: the run deletes the .MI and .MP files of the
// program's folder and writes the set's files, a link file for every entry
// and the engine's files there.
bool RefusedForRunFiles(int p) {
  const std::string path = ProgramPath(p);
  if (const std::optional<RunFileMatch> use = RunUseOfProgramFile(path, RunsAsked::kNext)) {
    MsgBox(messages::ProgramFileUsedByRun(path, *use), MsgButtons::OkOnly, MsgIcon::Critical);
    return true;
  }
  const std::string dir = ProgramDirectory(p);
  for (int k = 1; k <= Core().MICount; ++k) {
    if (!IsCallEntry(k))
      continue;
    if (const std::string lost = CalledProgramLostByRun(k, dir); !lost.empty()) {
      MsgBox(lost, MsgButtons::OkOnly, MsgIcon::Critical);
      return true;
    }
  }
  return false;
}

// Program saves follow links: the program's file, or the file its link
// leads to, must not be a file of a set.
bool RefusedForLinkIntoSet(int p) {
  const std::string path = ProgramPath(p);
  const std::optional<std::string> target = ProgramSaveIntoSet(path);
  if (!target)
    return false;
  MsgBox(messages::ProgramLinkedIntoSet(path, *target), MsgButtons::OkOnly, MsgIcon::Critical);
  return true;
}

// Where a fresh start may run, decided once per Start: a program whose name
// the engine would take for another, whose lines it would read otherwise
// than its window shows, that is kept in a set's folder, or whose save would
// write into one, is refused. A named program is asked before its save, so
// that nothing is written; an unnamed one after the save that gives it its
// name and folder.
bool RefusedPlace(int p) {
  return RefusedForEngineName(p) || RefusedForProgramText(p) ||
         RefusedInSetDirectory(ProgramDirectory(p)) || RefusedForLinkIntoSet(p) ||
         RefusedForRunFiles(p);
}

// The programs a run may call, checked before anything is touched. The run
// writes a link file for every program-call entry of the set, and the engine
// follows an "@" wherever a line of a file it reads holds one (a micro
// instruction's description too), so every entry's program could be read.
// Add Quantum Program asks the same of each (CalledProgramFault).
bool RefusedForCalledPrograms() {
  std::string refused;
  for (int k = 1; k <= Core().MICount && refused.empty(); ++k) {
    if (IsCallEntry(k))
      refused = CalledProgramRefusal(k);
  }
  if (refused.empty())
    return false;
  MsgBox(refused + "\r" + messages::kNotStarted, MsgButtons::OkOnly, MsgIcon::Critical);
  return true;
}

// A step that the run could not carry is refused before anything of the
// program's directory is touched, naming its file (the one its "@" line
// names, as the save before the run writes it): one whose set file was left
// out when the set was opened, or whose name the program's "@" line would
// not give back whole (a step read from a program file made elsewhere).
bool RefusedForStep(int p) {
  const ProgramView* view = ProgramViewOf(p);
  const int count = view != nullptr ? view->ItemCount() : 0;
  for (int i = 1; i <= count; ++i) {
    if (!IsStepIcon(view->ItemIcon(i)))
      continue;
    const std::string file = view->ItemFile(i);
    if (const std::optional<NameFault> fault = NameFaultOf(file, NameUse::kStep)) {
      MsgBox(messages::StepNameRefused(file, *fault), MsgButtons::OkOnly, MsgIcon::Critical);
      return true;
    }
    if (const LeftOutSetFile* left_out =
            IsUnreadableSetFile(file) ? LeftOutRecord(file) : nullptr) {
      MsgBox(messages::StepFileLeftOut(Core().MISetDir + left_out->name, *left_out),
             MsgButtons::OkOnly, MsgIcon::Critical);
      return true;
    }
  }
  return false;
}

// A fresh start: the engine must be there, the history is cleared and the
// program directory prepared; `place_decided` when RefusedPlace was asked
// already. False when the run cannot start.
bool StartFresh(int p, bool place_decided) {
  TarselCore& core = Core();
  // The runner says itself that the engine is missing, with the loader's
  // reason: the application's binding-failure box is not shown as well.
  BindingFailure failure;
  if (!engine::korvexdll().Bind(&failure)) {
    MsgBox(messages::EngineUnavailable(failure.reason), MsgButtons::OkOnly, MsgIcon::Critical);
    return false;
  }
  if ((!place_decided && RefusedPlace(p)) || RefusedForStep(p))
    return false;
  core.HistoryValid.Fill(kFalse);
  if (!PrepareProgramDirectory(ProgramDirectory(p), SetFolderCheck::kDoneByCaller))
    return false;
  run::RememberRunDirectory();
  // The program holds the engine from here on, so that a Start of another
  // window in the event passes before the first call is refused.
  core.RunningProgram = static_cast<int16_t>(p);
  return true;
}

void PrepareCall(int p) {
  TarselCore& core = Core();
  for (int q = 1; q <= Qubits(); ++q) {
    core.CurrentX(q) = core.QubitX(p, q);
    core.CurrentY(q) = core.QubitY(p, q);
    core.CurrentZ(q) = core.QubitZ(p, q);
  }
  core.EngineStatus = 0;
  core.ProgramActive(p) = 1;
  if (core.ProgramCounter(p) == -1) {
    core.EngineCommand(p) = -1;
    core.ProgramCounter(p) = 0;
  } else if (core.ProgramCounter(p) > 0) {
    run::UnmarkItem(p, core.ProgramCounter(p));
  }
  AdvanceMarker(p);
}

// The program holds the engine from here on: button 7 is a live Stop before
// the event pass of SetProgramEditing, which may bring a click on it.
void ShowRunControls(int p) {
  run::ShowStopButton(p, StopButton::kStop);
  run::SetButtonEnabled(p, kBackButton, false);
  SetProgramEditing(p, false);
}

void ShowRunningQubits(int p) {
  TarselCore& core = Core();
  core.ProgramQubits(p) = core.QubitCount;
  if (core.AnimateQubits != 0) {
    core.QubitViewCount = core.QubitCount;
    if (QubitAnimationView* view = Views().animation) {
      view->Load();
      view->SetCaption(StripExtension(GetFileName(core.ProgramFiles(p))));
    }
  }
}

int32_t PauseGranularity(int show_steps) {
  return show_steps >= 0 && show_steps <= 2 ? kShowStepsCode[show_steps] : 0;
}

}  // namespace

void RunProgram(int p, int step_mode) {
  TarselCore& core = Core();
  if (p < 1 || p > kProgramSlots)
    return;
  if (Refused(p)) {
    MsgBox(messages::kAnotherProgramRunning, MsgButtons::OkOnly, MsgIcon::Critical);
    return;
  }
  // A Start or Step of this program inside the event passes of its own run
  // call or of a reset is dropped: that call has not finished yet.
  const run::Guards& guards = run::ActiveGuards();
  if (guards.runner_slot == p || guards.reset_active || ProgramViewOf(p) == nullptr)
    return;
  RunnerGuard guard(p);
  const bool fresh = core.RunningProgram == -1;
  const bool named = !IsUnnamedProgram(core.ProgramFiles(p));
  if (fresh && ((named && RefusedPlace(p)) || RefusedForCalledPrograms()))
    return;
  if ((core.ProgramChanged(p) != kFalse || !named) && SaveProgram(p) != 0)
    return;
  if (fresh && !StartFresh(p, named))
    return;
  const std::string name32 = ProgramName32(p);
  PrepareCall(p);
  ShowRunControls(p);
  if (RunEnded(p))
    return;
  ShowRunningQubits(p);
  SetMousePointer(MousePointer::Hourglass);
  DoEvents();
  if (RunEnded(p))
    return;
  if (fresh) {
    core.PauseControl.Fill(0);
    core.PauseControl(3) = PauseGranularity(core.ShowSteps);
  }
  core.RunningProgram = static_cast<int16_t>(p);
  run::SetHeader(p, "Program is running");
  core.EngineStepMode = 1;
  core.RunActive = kFalse;
  if (RunItems(p, step_mode, name32) == Outcome::Reset)
    return;
  EndOfCall(p);
}

}  // namespace tarsel
