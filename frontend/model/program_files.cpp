#include "program_files.h"

#include <vector>

#include "common_dialog1.h"
#include "entry_names.h"
#include "mi_file.h"
#include "mi_messages.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "modal_driver.h"
#include "paths.h"
#include "program_directory.h"
#include "program_messages.h"
#include "quoted_text.h"
#include "read_file.h"
#include "run_files.h"
#include "run_views.h"
#include "safe_save.h"
#include "step_names.h"
#include "stored_paths.h"
#include "tarsel_core.h"
#include "text_helpers.h"
#include "winfs.h"

namespace tarsel {
namespace {

// Path must exist (2048) + file must exist (4096).
constexpr int kOpenFlags = 6144;
// Ask before overwriting (2) + hide the read-only box (4).
constexpr int kSaveFlags = kOfnOverwritePrompt | kOfnHideReadOnly;

void AddItem(int p, const std::string& text, int icon,
             const std::optional<std::string>& stored_name = std::nullopt) {
  if (ProgramView* view = ProgramViewOf(p))
    view->AppendItem(text, icon, stored_name);
}

void AddStartItem(int p) {
  AddItem(p, "Start", kStartIcon);
}

// Writes slot p's program to `path`; on failure the file keeps its previous
// contents, the user is told and ProgramChanged keeps its value.
bool WriteProgramFile(int p, const std::string& path, const std::string& header_name) {
  TarselCore& core = Core();
  const Flag changed = core.ProgramChanged(p);
  core.ProgramChanged(p) = kFalse;
  const fs::SaveResult result = fs::SaveFileSafely(path, ProgramFileText(p, header_name));
  if (result)
    return true;
  core.ProgramChanged(p) = changed;
  MsgBox(std::string(messages::kUnableToSave) + QuotedText(path) + "\r" + QuotedText(result.error),
         MsgButtons::OkOnly, MsgIcon::Exclamation);
  return false;
}

void SetCaptionFromName(int p, const std::string& name) {
  if (ProgramView* view = ProgramViewOf(p))
    view->SetCaption(StripExtension(GetFileName(name)));
}

// The directory of a program could not be made: the program loses its name.
int RefuseMissingDirectory(int p) {
  MsgBox(messages::kFailedToCreateDirectory, MsgButtons::OkOnly, MsgIcon::Critical);
  Core().ProgramFiles(p) = "New";
  return 1;
}

// The save dialog until the user picks a file that may be used and that no
// other slot holds; "" when cancelled.
std::string AskSaveName(int p) {
  CommonDialog& dialog = CommonDialog1();
  for (;;) {
    dialog.DialogTitle = messages::kSaveProgramTitle;
    dialog.FileName.clear();
    dialog.Flags = kSaveFlags;
    dialog.ShowSave();
    const std::string chosen = dialog.FileName;
    dialog.InitDir = DirectoryOf(chosen);
    if (chosen.empty())
      return {};
    if (RefusedProgramSaveName(chosen))
      continue;
    const std::string rel = StoredProgramPath(chosen);
    if (rel.empty() || !ProgramHeldByAnotherSlot(rel, p))
      return chosen;
    MsgBox(
        std::string(messages::kUnableToSave) + QuotedText(chosen) + "\r" + messages::kOpenedByTsl,
        MsgButtons::OkOnly, MsgIcon::Critical);
  }
}

int SaveUnnamedProgram(int p) {
  const std::string chosen = AskSaveName(p);
  if (chosen.empty())
    return 1;
  if (!EnsureDirectory(DirectoryOf(chosen)))
    return RefuseMissingDirectory(p);
  TarselCore& core = Core();
  if (!WriteProgramFile(p, chosen, core.ProgramFiles(p)))
    return 1;
  core.ProgramFiles(p) = StoredProgramPath(chosen);
  SetCaptionFromName(p, core.ProgramFiles(p));
  return 0;
}

// A save of the program file `path` that would write into a set's folder:
// the file itself is there, or it is a link to a file there.
bool RefusedSaveIntoSet(const std::string& path) {
  const std::optional<std::string> target = ProgramSaveIntoSet(path);
  if (!target)
    return false;
  MsgBox(IsSetDirectory(DirectoryOf(path)) ? messages::ProgramSaveInSetDirectory(path)
                                           : messages::ProgramSaveLinkedIntoSet(path, *target),
         MsgButtons::OkOnly, MsgIcon::Critical);
  return true;
}

// The one rule of every save that writes a program's first line (Save
// program as, Save program, Save all, the close question, Start's save): the
// program saved as `path` (`name` relative to DataRoot, as its first line
// will carry it) must be able to run under that name, and its own run must
// not delete or write the file. Nothing is written when it is refused.
bool RefusedSaveName(const std::string& name, const std::string& path, messages::SaveRoute route) {
  if (const std::optional<NameFault> fault = NameFaultOf(name, NameUse::kProgram)) {
    MsgBox(messages::ProgramSaveNameRefused(path, *fault, route), MsgButtons::OkOnly,
           MsgIcon::Exclamation);
    return true;
  }
  if (IsSetDirectory(DirectoryOf(path))) {
    MsgBox(messages::ProgramSaveInSetDirectory(path), MsgButtons::OkOnly, MsgIcon::Critical);
    return true;
  }
  if (RefusedSaveIntoSet(path))
    return true;
  const std::optional<RunFileMatch> run_use = RunUseOfProgramFile(path, RunsAsked::kAny);
  if (!run_use)
    return false;
  MsgBox(messages::ProgramSaveNameUsedByRun(path, *run_use, route), MsgButtons::OkOnly,
         MsgIcon::Exclamation);
  return true;
}

int SaveNamedProgram(int p) {
  TarselCore& core = Core();
  const std::string name = core.ProgramFiles(p);
  const std::string path = core.DataRoot + name;
  if (RefusedSaveName(name, path, messages::SaveRoute::kSave))
    return 1;
  if (!fs::FileExists(path) && !EnsureDirectory(core.DataRoot + DirectoryOf(name)))
    return RefuseMissingDirectory(p);
  SetCaptionFromName(p, name);
  return WriteProgramFile(p, path, name) ? 0 : 1;
}

// Fills slot p and shows its window; the list has been emptied.
void ShowProgramWindow(int p, const std::string& header) {
  if (ProgramView* view = ProgramViewOf(p)) {
    view->SetHeaderText(header);
    view->Show();
    view->SetTag(std::to_string(p));
  }
}

void ClearList(int p) {
  if (ProgramView* view = ProgramWindowFor(p))
    view->ClearItems();
}

// The text of the program file `file_name` (relative to DataRoot); nothing,
// after a message naming the file and what failed, when it cannot be read.
// Such a file is never shown: an empty window bound to it would save its
// empty list over the program. Every file that can be read is shown,
// whatever its name (but one the file layer would take for another path):
// one that cannot run under its name or in its place is refused at Start and
// at Save as, where the reason can be mended. Reading
// deletes nothing: killed saves of the program's folder go at its next save.
std::optional<std::string> ReadProgramFile(const std::string& file_name) {
  const std::string path = Core().DataRoot + file_name;
  if (const std::optional<NameFault> fault = PathFault(file_name)) {
    MsgBox(messages::ProgramPathRefused(path, *fault), MsgButtons::OkOnly, MsgIcon::Exclamation);
    return std::nullopt;
  }
  std::string why;
  std::optional<std::string> text = fs::ReadWholeFile(path, &why);
  if (!text) {
    MsgBox(std::string(messages::kUnableToReadProgram) + QuotedText(path) + "\r" + QuotedText(why),
           MsgButtons::OkOnly, MsgIcon::Exclamation);
  }
  return text;
}

// Fills slot p's window (made now when it has none) from the text read from
// `file_name` and shows it ready to run.
void ShowProgramText(int p, const std::string& file_name, std::string_view text) {
  Core().ProgramQubits(p) = 0;
  ClearList(p);
  AddStartItem(p);
  for (const std::string_view line : Lines(text))
    AddProgramLine(line, p);
  if (ProgramView* view = ProgramViewOf(p))
    view->FitColumn();
  SetCaptionFromName(p, file_name);
  ShowProgramWindow(p, "Program ready");
}

}  // namespace

bool RefusedProgramSaveName(const std::string& chosen) {
  return RefusedSaveName(StoredProgramPath(chosen), chosen, messages::SaveRoute::kSaveAs);
}

bool IsUnnamedProgram(std::string_view name) {
  return name.empty() || LowerCase(name) == "new";
}

void NewProgram() {
  const int p = FirstFreeProgramSlot();
  if (p == 0) {
    MsgBox(messages::kNoMorePrograms, MsgButtons::OkOnly, MsgIcon::Information);
    return;
  }
  TarselCore& core = Core();
  core.OpenProgramCount += 1;
  ClearList(p);
  core.ProgramFiles(p) = "New";
  core.ProgramChanged(p) = kFalse;
  AddStartItem(p);
  if (ProgramView* view = ProgramViewOf(p))
    view->SetCaption("New");
  ShowProgramWindow(p, "New program");
  core.ProgramCounter(p) = -1;
  ArrangeProgramWindows();
}

void OpenQuantumProgram() {
  CommonDialog& dialog = CommonDialog1();
  dialog.DialogTitle = messages::kOpenProgramTitle;
  dialog.FileName.clear();
  dialog.Flags = kOpenFlags;
  dialog.ShowOpen();
  const std::string chosen = dialog.FileName;
  if (chosen.empty())
    return;
  dialog.InitDir = DirectoryOf(chosen);
  OpenQuantumProgram(StoredProgramPath(chosen));
}

void OpenQuantumProgram(const std::string& file_name) {
  TarselCore& core = Core();
  if (ProgramHeldByAnotherSlot(file_name, 0)) {
    mi_messages::Show(mi_messages::ProgramAlreadyOpened());
    return;
  }
  const int p = FirstFreeProgramSlot();
  if (p == 0) {
    MsgBox(messages::kNoMorePrograms, MsgButtons::OkOnly, MsgIcon::Information);
    return;
  }
  const std::optional<std::string> text = ReadProgramFile(file_name);
  if (!text)
    return;
  core.OpenProgramCount += 1;
  core.ProgramFiles(p) = file_name;
  core.ProgramChanged(p) = kFalse;
  core.ProgramCounter(p) = -1;
  ShowProgramText(p, file_name, *text);
  ArrangeProgramWindows();
}

void AddProgramLine(std::string_view line, int p) {
  const LineReading reading = WindowReading(line);
  if (reading.kind == LineReading::Kind::kBreakpoint) {
    AddItem(p, "Breakpoint", kBreakpointIcon);
  } else if (reading.kind == LineReading::Kind::kStep) {
    const bool micro = IsMicroInstructionName(reading.text);
    AddItem(p, StripExtension(reading.text), micro ? kMicroInstructionIcon : kProgramCallIcon,
            reading.text);
  }
}

bool LoadProgramFile(const std::string& file_name, int p) {
  const std::optional<std::string> text = ReadProgramFile(file_name);
  if (!text)
    return false;
  ShowProgramText(p, file_name, *text);
  return true;
}

std::string ProgramFileText(int p, std::string_view header_name) {
  std::vector<LineReading> items;
  const ProgramView* view = ProgramViewOf(p);
  const int count = view != nullptr ? view->ItemCount() : 0;
  for (int i = 1; i <= count; ++i) {
    const int icon = view->ItemIcon(i);
    if (IsStepIcon(icon))
      items.push_back({LineReading::Kind::kStep, view->ItemFile(i)});
    else if (icon == kBreakpointIcon)
      items.push_back({LineReading::Kind::kBreakpoint, {}});
    // The start item writes nothing.
  }
  return ProgramFileTextOf(header_name, items);
}

int SaveProgram(int p) {
  if (IsUnnamedProgram(Core().ProgramFiles(p)))
    return SaveUnnamedProgram(p);
  return SaveNamedProgram(p);
}

void SaveAllPrograms() {
  const fs::StaleSavesSweptOnce one_sweep;
  SaveAllMIFiles();
  for (int p = 1; p <= kProgramSlots; ++p) {
    const ProgramView* view = ProgramViewOf(p);
    if (!Core().ProgramFiles(p).empty() && view != nullptr && view->IsVisible())
      SaveProgram(p);
  }
}

}  // namespace tarsel
