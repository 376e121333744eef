// Opening, creating and copying sets, and the list and INITIALIZE rules.
#include "mi_sets.h"

#include <algorithm>
#include <vector>

#include "entry_names.h"
#include "mi_file.h"
#include "mi_list_view.h"
#include "mi_messages.h"
#include "mi_table_ops.h"
#include "paths.h"
#include "read_file.h"
#include "run_views.h"
#include "safe_save.h"
#include "same_directory.h"
#include "tarsel_core.h"
#include "window_openers.h"
#include "winfs.h"

namespace tarsel {
namespace msg = mi_messages;

namespace {

constexpr char kInitializeFile[] = "Initialize.mi";

bool HasInitializeEntry() {
  const TarselCore& core = Core();
  for (int k = 1; k <= core.MICount; ++k) {
    const MIRecord& r = core.MITable(k);
    if (r.Used != kFalse && IsInitializeFile(r.Name))
      return true;
  }
  return false;
}

bool RefusedWhileRunning() {
  if (Core().RunningProgram > 0) {
    msg::Show(msg::ProgramRunning());
    return true;
  }
  return false;
}

void CloseQubitView() {
  if (Openers().close_qubit_view)
    Openers().close_qubit_view();
}

// Empties the table for another set. No freed slot stays marked open in an
// editor: the next entry to take it would otherwise look open.
void FreeEverySlot() {
  TarselCore& core = Core();
  for (int k = 1; k <= kMaxMI; ++k) {
    core.MITable(k).Used = kFalse;
    core.MITable(k).OpenInEditor = kFalse;
  }
  core.MICount = 0;
  core.UnreadableSetFiles.clear();
}

void ShowSetCaption() {
  if (MIListView* list = MIListWindow())
    list->SetCaption("Set: " + SetNameOf(Core().MISetDir));
}

// Asks whether open editors are saved and closes them; false when the user
// cancelled or an editor refused to close.
bool CloseOpenEditors() {
  TarselCore& core = Core();
  int open = 0;
  for (int e = 1; e <= kEditorSlots; ++e)
    open += core.EditorOpen(e) != kFalse ? 1 : 0;
  if (open == 0)
    return true;
  const MsgResult answer = msg::Show(msg::OpenEditorsQuestion(open));
  if (answer == MsgResult::Cancel)
    return false;
  for (int e = 1; e <= kEditorSlots; ++e) {
    if (core.EditorOpen(e) == kFalse || !Openers().close_editor)
      continue;
    if (Openers().close_editor(e, answer == MsgResult::Yes) != 0)
      return false;
  }
  return true;
}

// The next slot for an entry read from the set; 0 when the table is full.
int NextLoadSlot() {
  TarselCore& core = Core();
  if (core.MICount >= kMaxMI) {
    msg::Show(msg::TableFull());
    return 0;
  }
  return ++core.MICount;
}

// A file of the set that could not be read: it takes no slot, and its name
// is kept so that nothing is written over it.
void NoteUnreadable(const std::string& file, const std::string& why,
                    std::vector<msg::FileProblem>* unreadable) {
  TarselCore& core = Core();
  core.MITable(core.MICount).Used = kFalse;
  core.MICount -= 1;
  NoteUnreadableSetFile(file, why, unreadable);
}

bool LoadMicroInstructions(MIListView* list, std::vector<msg::FileProblem>* unreadable) {
  TarselCore& core = Core();
  for (const std::string& file : fs::ListFiles(core.MISetDir, ".MI")) {
    if (IsNotedUnreadable(file) || NotedForItsName(file, unreadable))
      continue;
    const int k = NextLoadSlot();
    if (k == 0)
      return false;
    MIRecord& r = core.MITable(k);
    r.Used = kTrue;
    r.OpenInEditor = kFalse;
    r.Name = file;
    std::string why;
    if (ReadSetMIFile(file, k, &why) != 0) {
      NoteUnreadable(file, why, unreadable);
      continue;
    }
    if (list != nullptr)
      list->AddItem(MIKey(k), StripExtension(file), kIconMicroInstruction);
  }
  return true;
}

// Something under the default INITIALIZE's name that the listing of files
// left out (a directory, a named pipe): reported with the files that could
// not be read, since EnsureInitializeMI leaves it alone.
void NoteUnlistedInitialize(std::vector<msg::FileProblem>* unreadable) {
  TarselCore& core = Core();
  if (HasInitializeEntry() || IsUnreadableSetFile(kInitializeFile))
    return;
  const std::optional<std::string> path = fs::ResolveExisting(core.MISetDir + kInitializeFile);
  std::string why;
  if (!path || fs::ReadWholeFile(*path, &why))
    return;
  NoteUnreadableSetFile(GetFileName(*path), why, unreadable);
}

void LoadProgramCalls(MIListView* list, std::vector<msg::FileProblem>* unreadable) {
  TarselCore& core = Core();
  const std::vector<std::string> names = fs::ListFiles(core.MISetDir, ".MP");
  for (const std::string& file : names) {
    if (IsNotedUnreadable(file) || NotedForItsName(file, unreadable))
      continue;
    const int k = NextLoadSlot();
    if (k == 0)
      return;
    MIRecord& r = core.MITable(k);
    r.Used = kTrue;
    r.OpenInEditor = kFalse;
    r.Name = file;
    r.About.clear();
    std::string why;
    if (!ReadProgramCallTarget(file, k, &why)) {
      NoteUnreadable(file, why, unreadable);
      continue;
    }
    const std::string path = ProgramCallPath(k);
    if (fs::FileExists(core.DataRoot + path)) {
      if (list != nullptr)
        list->AddItem(MIKey(k), StripExtension(file), kIconProgramCall);
    } else {
      msg::Show(msg::EntryProgramMissing(path, file));
      r.Used = kFalse;
      core.MICount -= 1;
    }
  }
}

// Loads MISetDir into the emptied table and list.
void LoadSet() {
  TarselCore& core = Core();
  const fs::StaleSavesSweptOnce one_sweep;
  if (!core.MISetDir.empty() && core.MISetDir.back() != PathSep)
    core.MISetDir += PathSep;
  ShowSetCaption();
  fs::RemoveStaleSaves(core.MISetDir);
  LoadQubitCount();
  MIListView* list = MIListWindow();
  std::vector<msg::FileProblem> unreadable;
  NoteNamesNotOfTheSet(&unreadable);
  if (LoadMicroInstructions(list, &unreadable))
    LoadProgramCalls(list, &unreadable);
  NoteUnlistedInitialize(&unreadable);
  EnsureInitializeMI();
  RefreshMIList();
  if (list != nullptr)
    list->SetStatusText("");
  if (!unreadable.empty())
    msg::Show(msg::UnreadableSetFiles(core.MISetDir, unreadable));
}

// Empties the table and the list and starts the set at MISetDir afresh. The
// qubit count is read after the old set's files are forgotten, so that an
// unreadable qubits.dat is remembered for the new set.
void StartEmptySet() {
  const fs::StaleSavesSweptOnce one_sweep;
  MIListView* list = MIListWindow();
  if (list != nullptr)
    list->ClearItems();
  ShowSetCaption();
  StartListWithBreakpoint(list);
  FreeEverySlot();
  LoadQubitCount();
  // Links the folder held before (to nothing, or out of it) and second names
  // stay as they are.
  std::vector<msg::FileProblem> unreadable;
  NoteNamesNotOfTheSet(&unreadable);
  EnsureInitializeMI();
  RefreshMIList();
  if (list != nullptr)
    list->SetStatusText("");
  if (!unreadable.empty())
    msg::Show(msg::UnreadableSetFiles(Core().MISetDir, unreadable));
}

bool AskSetDirectory(const std::string& caption, std::string* set_dir) {
  if (!Openers().ask_set_name)
    return false;
  const std::string name = Openers().ask_set_name(caption);
  if (name.empty())
    return false;
  *set_dir = Core().DataRoot + "MI" + PathSep + name + PathSep;
  return EnsureDirectory(*set_dir);
}

// Copies the set file `file` into the set folder `target` as a plain file: a
// link there is a stale name, replaced itself, so that the copy reads as its
// source and nothing in or out of `target` is written through it.
bool CopyIntoSet(const std::string& file, fs::Spelling spelling, const std::string& target) {
  const fs::SaveResult copied = CopySetFile(file, spelling, target + file, fs::Links::kReplace);
  if (!copied)
    msg::Show(msg::CannotCopy(Core().MISetDir + file, target + file, copied.error));
  return copied.ok;
}

// Copies the files of the open set matching `suffix` into `target`. A file
// that could not be read when the set was opened is no entry of the table,
// which is what the copy carries on: it is left out and named in `skipped`.
bool CopySetFiles(const std::string& suffix, const std::string& target,
                  std::vector<std::string>* skipped) {
  const std::vector<std::string> files = fs::ListFiles(Core().MISetDir, suffix);
  for (const std::string& file : files) {
    if (IsUnreadableSetFile(file)) {
      skipped->push_back(file);
      continue;
    }
    // Twins (walk.mi and WALK.MI) are copied each to its own spelling.
    if (!CopyIntoSet(file, fs::SpellingAmong(files, file), target))
      return false;
  }
  return true;
}

// Deletes the micro-instruction files `files` of the set folder `dir` and its
// qubits.dat, for a set made anew there. False, after a message naming the
// file and why, at the first that stays.
bool EmptiedSetFolder(const std::string& dir, const std::vector<std::string>& files) {
  std::string why;
  for (const std::string& file : files) {
    if (fs::DeleteFile(dir + file, fs::Spelling::kExact, &why) == fs::DeleteResult::kFailed) {
      msg::Show(msg::SetNotEmptied(dir + file, why));
      return false;
    }
  }
  if (fs::DeleteAllSpellings(dir + kQubitsFile, &why) == fs::DeleteResult::kFailed) {
    msg::Show(msg::SetNotEmptied(dir + kQubitsFile, why));
    return false;
  }
  return true;
}

}  // namespace

void OpenMISet() {
  if (RefusedWhileRunning() || !CloseOpenEditors())
    return;
  CloseQubitView();
  MIListView* list = MIListWindow();
  StartListWithBreakpoint(list);
  FreeEverySlot();
  if (Openers().select_set)
    Openers().select_set();
  ArrangeProgramWindows();
  if (Core().MISetDir.empty())
    return;
  LoadSet();
}

// Every set change closes the open editors first: an editor left open would
// hold a slot of the old set and write its entry into the new one.
void NewMISet() {
  if (RefusedWhileRunning() || !CloseOpenEditors())
    return;
  std::string d;
  if (!AskSetDirectory("New MI set", &d))
    return;
  TarselCore& core = Core();
  const std::string previous = core.MISetDir;
  core.MISetDir = d;
  const std::vector<std::string> existing = fs::ListFiles(d, ".mi");
  if (!existing.empty()) {
    switch (msg::Show(msg::OverwriteSet(d))) {
      case MsgResult::Cancel:
        core.MISetDir = previous;
        return;
      case MsgResult::Yes:
        if (EmptiedSetFolder(d, existing))
          break;
        [[fallthrough]];
      default:
        // Kept files are loaded as they are, so that the default
        // INITIALIZE never replaces the set's own; so are those a set that
        // could not be emptied still holds.
        MIListView* list = MIListWindow();
        StartListWithBreakpoint(list);
        FreeEverySlot();
        LoadSet();
        return;
    }
  }
  StartEmptySet();
}

void CopyMISet() {
  if (RefusedWhileRunning() || !CloseOpenEditors())
    return;
  std::string d;
  if (!AskSetDirectory("Copy MI set", &d))
    return;
  TarselCore& core = Core();
  const fs::StaleSavesSweptOnce one_sweep;
  if (!SaveQubitCount())
    return;
  std::vector<std::string> skipped;
  if (!fs::SameDirectory(core.MISetDir, d)) {
    if (!CopySetFiles(".MI", d, &skipped) || !CopySetFiles(".MP", d, &skipped))
      return;
    if (!CopyIntoSet(kQubitsFile, fs::Spelling::kAnyCase, d))
      return;
  }
  const std::string source = core.MISetDir;
  core.MISetDir = d;
  ShowSetCaption();
  if (!skipped.empty())
    msg::Show(msg::UnreadableFilesNotCopied(source, skipped));
}

void EnsureInitializeMI() {
  TarselCore& core = Core();
  // Something is there under the default's name but is no entry: a file that
  // could not be read, which the default would be written over.
  if (HasInitializeEntry() || SetEntryExists(kInitializeFile))
    return;
  const int k = AllocateMI();
  if (k == 0)
    return;
  MIRecord& r = core.MITable(k);
  r.Name = kInitializeFile;
  r.About = "All qubits |0>";
  r.TimeStepMode = 0;
  r.InitialState = kSpinUp;
  r.CheckNorm = 0;
  r.OpenInEditor = kFalse;
  if (MIListView* list = MIListWindow())
    list->AddItem(MIKey(k), "Initialize", kIconMicroInstruction);
  const fs::SaveResult saved = SaveMIFile(k);
  if (!saved)
    msg::Show(msg::CannotWrite(core.MISetDir + r.Name, saved.error));
}

void CheckInitializeGroundState() {
  TarselCore& core = Core();
  for (int k = 1; k <= core.MICount; ++k) {
    MIRecord& r = core.MITable(k);
    if (r.Used != kFalse && IsInitializeFile(r.Name) && r.InitialState == kGroundState) {
      msg::Show(msg::GroundStateChanged());
      r.InitialState = kSpinUp;
      return;
    }
  }
}

}  // namespace tarsel
