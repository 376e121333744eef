#include "mi_table_ops.h"

#include <vector>

#include "common_dialog1.h"
#include "entry_names.h"
#include "events.h"
#include "mi_file.h"
#include "mi_list_view.h"
#include "mi_messages.h"
#include "modal_driver.h"
#include "paths.h"
#include "plain_name.h"
#include "program_directory.h"
#include "program_messages.h"
#include "read_file.h"
#include "run_views.h"
#include "safe_save.h"
#include "set_files.h"
#include "step_names.h"
#include "stored_paths.h"
#include "tarsel_core.h"
#include "text_helpers.h"
#include "window_openers.h"
#include "winfs.h"

namespace tarsel {
namespace msg = mi_messages;

namespace {

// The table slot of the selected list item when it is an entry (index 2 or
// more), else 0.
int SelectedSlot(MIListView& list) {
  const int index = list.SelectedIndex();
  return index >= 2 ? SlotOfKey(list.ItemKey(index)) : 0;
}

void SelectLastItem(MIListView& list) {
  list.SetSelectedIndex(list.ItemCount());
}

// Calls coupling(i, j, c) and field(i, c) for every value of qubits 1 .. qubits.
template <typename Coupling, typename Field>
void ForEachQubitValue(int qubits, Coupling coupling, Field field) {
  for (int i = 1; i <= qubits; ++i) {
    for (int j = 1; j <= qubits; ++j) {
      for (int c = 0; c <= 2; ++c)
        coupling(i, j, c);
    }
    for (int c = 0; c < kFieldParameters; ++c)
      field(i, c);
  }
}

void CopyRecord(const MIRecord& from, MIRecord& to, int qubits) {
  to.About = from.About;
  ForEachQubitValue(
      qubits, [&](int i, int j, int c) { to.J(i, j, c) = from.J(i, j, c); },
      [&](int i, int c) { to.Field(i, c) = from.Field(i, c); });
  to.IntermediateSteps = from.IntermediateSteps;
  to.TimeStep = from.TimeStep;
  to.FieldSteps = from.FieldSteps;
  to.TimeStepMode = from.TimeStepMode;
  to.InitialState = from.InitialState;
  to.CheckNorm = from.CheckNorm;
}

void ClearDeletedRecord(MIRecord& r, int qubits) {
  r.Used = kFalse;
  ForEachQubitValue(
      qubits, [&](int i, int j, int c) { r.J(i, j, c) = 0; },
      [&](int i, int c) { r.Field(i, c) = 0; });
  r.Name.clear();
  r.IntermediateSteps = 0;
  r.TimeStep = 0;
  r.FieldSteps = 0;
  r.TimeStepMode = 1;
}

void OpenProgramCall(int k) {
  TarselCore& core = Core();
  const std::string path = ProgramCallPath(k);
  if (ProgramHeldByAnotherSlot(path)) {
    msg::Show(msg::ProgramAlreadyOpened());
    return;
  }
  const int p = FirstFreeProgramSlot();
  if (p == 0) {
    msg::Show(msg::TooManyPrograms());
    return;
  }
  core.ProgramQubits(p) = 0;
  if (!fs::FileExists(core.DataRoot + path)) {
    msg::Show(msg::ProgramFileNotFound(path));
    return;
  }
  WindowOpeners& openers = Openers();
  if (!openers.open_program)
    return;
  core.OpenProgramCount += 1;
  core.ProgramFiles(p) = path;
  core.ProgramChanged(p) = kFalse;
  core.ProgramCounter(p) = -1;
  if (!openers.open_program(p, path)) {
    // Nothing was shown: the slot stays free.
    core.ProgramFiles(p).clear();
    core.OpenProgramCount -= 1;
    return;
  }
  ArrangeProgramWindows();
}

// The program `chosen` (`f` relative to DataRoot) as a run would call it:
// refused exactly when Start would refuse the entry (CalledProgramFault), so
// that an entry the set accepts never stops a run.
bool RefusedCalledProgram(const std::string& chosen, const std::string& f) {
  const std::optional<ProgramFault> check = CalledProgramFault(f);
  if (!check)
    return false;
  MsgBox(messages::ProgramNotCallable(chosen, check->fault, messages::CallableMend(check->mend)),
         MsgButtons::OkOnly, MsgIcon::Exclamation);
  return true;
}

// The entry of the program `chosen` would be named `name`, after the
// program: a name no entry may have is mended by renaming the program.
bool RefusedEntryNameOfProgram(const std::string& chosen, const std::string& name) {
  const std::optional<NameFault> fault = NameFaultOf(name, NameUse::kStep);
  if (!fault)
    return false;
  MsgBox(messages::ProgramNotCallable(chosen, *fault, messages::kRenameAndAddAgain),
         MsgButtons::OkOnly, MsgIcon::Exclamation);
  return true;
}

void OpenInNewEditor(int k, const std::string& list_text) {
  TarselCore& core = Core();
  const int e = FirstFreeEditorSlot();
  WindowOpeners& openers = Openers();
  if (e == 0 || !openers.open_editor)
    return;
  core.MITable(k).OpenInEditor = kTrue;
  core.EditorMI(e, 0) = static_cast<int16_t>(k);
  core.EditorEditable(e) = kTrue;
  core.EditorOpen(e) = kTrue;
  openers.open_editor(e, k, list_text);
}

}  // namespace

int AllocateMI() {
  TarselCore& core = Core();
  int k = 0;
  for (int i = 1; i <= core.MICount; ++i) {
    if (core.MITable(i).Used == kFalse) {
      k = i;
      break;
    }
  }
  if (k == 0) {
    if (core.MICount >= kMaxMI) {
      msg::Show(msg::TableFull());
      return 0;
    }
    k = ++core.MICount;
  }
  MIRecord& r = core.MITable(k);
  r.J.Fill(0);
  r.Field.Fill(0);
  r.IntermediateSteps = 0;
  r.TimeStep = 0;
  r.FieldSteps = 0;
  r.TimeStepMode = 1;
  r.Used = kTrue;
  return k;
}

void NewMI() {
  const int k = AllocateMI();
  if (k == 0)
    return;
  MIRecord& r = Core().MITable(k);
  r.Name = "New.MI";
  r.About = "(none)";
  r.CheckNorm = 0;
  if (MIListView* list = MIListWindow()) {
    list->AddItem(MIKey(k), "New", kIconMicroInstruction);
    SelectLastItem(*list);
  }
  OpenSelectedMI();
}

void CopyMI() {
  MIListView* list = MIListWindow();
  if (list == nullptr)
    return;
  const int s = SelectedSlot(*list);
  if (s == 0)
    return;
  TarselCore& core = Core();
  if (!IsMicroInstructionName(core.MITable(s).Name)) {
    msg::Show(msg::CannotCopyProgram());
    return;
  }
  // The copy is written with the set before its editor's OK: its name obeys
  // the entry-name rule from the start.
  if (RefusedEntryName("Copy_of_" + core.MITable(s).Name))
    return;
  const int d = AllocateMI();
  if (d == 0)
    return;
  list->AddItem(MIKey(d), "Copy_of_" + list->ItemText(list->SelectedIndex()),
                kIconMicroInstruction);
  core.MITable(d).Name = "Copy_of_" + core.MITable(s).Name;
  CopyRecord(core.MITable(s), core.MITable(d), core.QubitCount);
  SelectLastItem(*list);
  OpenSelectedMI();
  RefreshMIList();
}

void DeleteMI() {
  MIListView* list = MIListWindow();
  if (list == nullptr)
    return;
  const int index = list->SelectedIndex();
  if (index < 2 || UpperCase(list->ItemText(index)) == "INITIALIZE")
    return;
  const int k = SlotOfKey(list->ItemKey(index));
  if (k == 0)
    return;
  TarselCore& core = Core();
  MIRecord& r = core.MITable(k);
  if (r.OpenInEditor != kFalse) {
    msg::Show(msg::OpenInEditorNoDelete());
    return;
  }
  if (msg::Show(msg::DeleteQuestion()) != MsgResult::Yes) {
    Beep();
    return;
  }
  std::string why;
  if (DeleteSetFile(r.Name, EntrySpelling(k), &why) == fs::DeleteResult::kFailed) {
    msg::Show(msg::EntryNotDeleted(core.MISetDir + r.Name, why));
    return;
  }
  list->RemoveItem(MIKey(k));
  ClearDeletedRecord(r, core.QubitCount);
  RefreshMIList();
}

void AddProgramCallMI() {
  TarselCore& core = Core();
  CommonDialog& dialog = CommonDialog1();
  dialog.DialogTitle = "Add Quantum Program";
  dialog.FileName = "";
  dialog.Flags = 6144;
  dialog.ShowOpen();
  if (dialog.FileName.empty())
    return;
  dialog.InitDir = DirectoryOf(dialog.FileName);
  // The program is called by the spelling chosen: where twins (A.tsp and
  // a.tsp) share a folder, the entry runs the one the user picked.
  const std::string f = StoredProgramPath(dialog.FileName);
  if (RefusedCalledProgram(dialog.FileName, f))
    return;
  // The entry's link file is named after the program: a name that no file of
  // the set can hold, or that a step would not give back whole, is the
  // program's to change.
  const std::string name = LowerCase(GetFileName(StripExtension(f))) + ".MP";
  if (RefusedEntryNameOfProgram(dialog.FileName, name))
    return;
  // An entry names the chosen program only when its whole path does: a path
  // that merely ends like it (progs/xa.tsp for a.tsp) is another program.
  for (int k = 1; k <= core.MICount; ++k) {
    const MIRecord& r = core.MITable(k);
    if (r.Used != kFalse && UpperCase(r.Name).ends_with("MP") &&
        SameProgramFile(ProgramCallPath(k), f)) {
      msg::Show(msg::ProgramAlreadyAdded());
      return;
    }
  }
  if (LinkNameTaken(name)) {
    msg::Show(msg::ProgramTitleTaken(StripExtension(name)));
    return;
  }
  const int k = AllocateMI();
  if (k == 0)
    return;
  MIRecord& r = core.MITable(k);
  r.About = "Run: " + std::string(TrimBlanks(f));
  r.Name = name;
  if (WriteProgramCallFile(k) != 0) {
    r.Used = kFalse;
    return;
  }
  if (MIListView* list = MIListWindow())
    list->AddItem(MIKey(k), StripExtension(r.Name), kIconProgramCall);
  RefreshMIList();
}

int WriteProgramCallFile(int k) {
  const std::string& name = Core().MITable(k).Name;
  std::string line(1, '@');
  line.append(ProgramCallPath(k)).append("\r\n");
  const fs::SaveResult saved = SaveSetFile(name, line, EntrySpelling(k));
  if (!saved) {
    msg::Show(msg::CannotWrite(Core().MISetDir + name, saved.error));
    return 1;
  }
  return 0;
}

bool ReadProgramCallTarget(const std::string& name, int k, std::string* why) {
  const std::optional<std::string> text = ReadSetFile(name, fs::Spelling::kAnyCase, why);
  if (!text)
    return false;
  if (const std::optional<std::string> called = SetLinkReading(*text))
    Core().MITable(k).About = "Run: " + *called;
  return true;
}

void OpenSelectedMI() {
  MIListView* list = MIListWindow();
  if (list == nullptr)
    return;
  const int k = SelectedSlot(*list);
  if (k == 0)
    return;
  const MIRecord& r = Core().MITable(k);
  if (r.OpenInEditor != kFalse) {
    Beep();
    return;
  }
  if (!IsMicroInstructionName(r.Name))
    OpenProgramCall(k);
  else
    OpenInNewEditor(k, list->ItemText(list->SelectedIndex()));
}

int CommitMIName(int k) {
  TarselCore& core = Core();
  MIRecord& r = core.MITable(k);
  if (RefusedEntryName(r.Name))
    return kCommitNameRefused;
  if (r.Name.find('.') == std::string::npos)
    r.Name += ".mi";
  if (MIListView* list = MIListWindow())
    list->SetItemText(MIKey(k), StripExtension(r.Name));
  // Refused before anything is written: a name another entry has in any
  // case would share its file, and a file that could not be read is kept.
  const NameChoice choice = ChooseEntryName(k, r.Name);
  if (choice.clash != NameClash::kFree) {
    ShowNameClash(choice.clash, r.Name);
    return kCommitNameTaken;
  }
  const fs::SaveResult saved = SaveMIFile(k);
  if (!saved) {
    msg::Show(msg::CannotWrite(core.MISetDir + r.Name, saved.error));
    return kCommitNotWritten;
  }
  return kCommitStored;
}

}  // namespace tarsel
