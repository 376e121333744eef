#include "program_directory.h"

#include "entry_names.h"
#include "modal_driver.h"
#include "paths.h"
#include "program_messages.h"
#include "quoted_text.h"
#include "read_file.h"
#include "run_files.h"
#include "safe_save.h"
#include "same_directory.h"
#include "set_files.h"
#include "step_names.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel {
namespace {

// Deletes the file `name` of `dir`; the message for one that stays, "" when
// it is gone.
std::string DeleteRunFile(const std::string& dir, const std::string& name) {
  std::string why;
  if (fs::DeleteFile(dir + name, fs::Spelling::kExact, &why) != fs::DeleteResult::kFailed)
    return {};
  return std::string(messages::kUnableToDelete) + QuotedText(dir + name) + "\r" + QuotedText(why);
}

// Every link of `dir` with the suffix, to a file or to nothing (the link
// itself goes, never its target), then every file left of such a name. A
// file that stays would be read by a step of its name: the message for the
// first, "" when all are gone.
std::string DeleteMatching(const std::string& dir, std::string_view suffix) {
  for (const std::string& name : fs::ListLinks(dir, suffix)) {
    if (std::string failure = DeleteRunFile(dir, name); !failure.empty())
      return failure;
  }
  for (const std::string& name : fs::ListFiles(dir, suffix)) {
    if (std::string failure = DeleteRunFile(dir, name); !failure.empty())
      return failure;
  }
  return {};
}

// The .MI and .MP files of a folder known to be no set's.
std::string DeleteRunFiles(const std::string& dir) {
  for (const std::string_view ending : kRunDeletedEndings) {
    if (std::string failure = DeleteMatching(dir, ending); !failure.empty())
      return failure;
  }
  return {};
}

// The called program of entry k by its absolute path, which the run link file
// holds, so that the engine finds it whatever its current directory is.
std::string CalledPath(int k) {
  return Core().DataRoot + ProgramCallPath(k);
}

// Why the link lines of a run would not give the called program's path `rel`
// back whole, and what mends it: the program's path, or, where the part
// misread lies in the data folder's own path, which begins every run link,
// another data folder.
std::optional<ProgramFault> CalledPathCheck(const std::string& rel) {
  const std::string& root = Core().DataRoot;
  std::optional<NameFault> fault = CalledPathFault(rel, root);
  if (!fault)
    return std::nullopt;
  const bool data_folder = fault->reader == LineReader::kEngine && DataRootMisreadInRunLinks(root);
  return ProgramFault{std::move(*fault), data_folder ? Mend::kDataFolder : Mend::kMoveOrRename};
}

// Entries whose names differ only in case (walk.mi, WALK.MI) are copied each
// from and to its own spelling, so the engine finds each one's own text. The
// copies are plain files of `dir`: a link there is replaced, never followed.
std::string CopyMicroInstruction(const std::string& dir, int k) {
  const std::string& name = Core().MITable(k).Name;
  const fs::SaveResult copied =
      CopySetFile(name, EntrySpelling(k), dir + name, fs::Links::kReplace);
  return copied ? std::string()
                : std::string(messages::kUnableToCopy) + QuotedText(Core().MISetDir + name) + "\r" +
                      QuotedText(copied.error);
}

std::string WriteRunLink(const std::string& dir, int k) {
  const std::string& name = Core().MITable(k).Name;
  const std::string called = CalledPath(k);
  // The line written must reach the program whole; what its file holds is
  // Start's to ask (CalledProgramRefusal), before anything is touched.
  if (std::optional<ProgramFault> check = CalledPathCheck(ProgramCallPath(k)))
    return messages::CalledProgramRefused(called, StripExtension(name), check->fault, check->mend);
  const fs::SaveResult saved =
      fs::SaveFileSafely(dir + name, "@" + called + "\r\n", EntrySpelling(k), fs::Links::kReplace);
  return saved ? std::string()
               : std::string(messages::kUnableToWrite) + QuotedText(dir + name) + "\r" +
                     QuotedText(saved.error);
}

bool IsOfferedSet(const std::string& dir) {
  const std::string sets = Core().DataRoot + "MI" + PathSep;
  for (const std::string& name : fs::ListDirectories(sets)) {
    if (fs::SameDirectory(dir, sets + name))
      return true;
  }
  return false;
}

}  // namespace

// True when the .MI and .MP files of `dir` are a set's own: `dir` is the open
// set's directory, a directory the set chooser offers (every directory of
// DataRoot & "MI"), or one that holds the set's qubit-count file, which marks
// a set wherever it lies (a set copied elsewhere, say). Directories are
// compared by identity, however they are reached.
bool IsSetDirectory(const std::string& dir) {
  const std::string& set = Core().MISetDir;
  return (!set.empty() && fs::SameDirectory(dir, set)) || fs::FileExists(dir + kQubitsFile) ||
         IsOfferedSet(dir);
}

bool RefusedInSetDirectory(const std::string& dir) {
  if (!IsSetDirectory(dir))
    return false;
  MsgBox(messages::ProgramInSetDirectory(), MsgButtons::OkOnly, MsgIcon::Critical);
  return true;
}

std::optional<ProgramFault> StoredProgramFault(const std::string& path, const std::string& name) {
  const std::optional<std::string> text = fs::ReadWholeFile(path);
  return text ? StoredTextFault(*text, name) : std::nullopt;
}

std::optional<ProgramFault> StoredTextFault(std::string_view stored, const std::string& name) {
  std::optional<NameFault> fault = FirstMisreadLine(stored);
  if (!fault)
    return std::nullopt;
  // The save writes the window's lines under the program's own name.
  const std::optional<NameFault> after_save = FirstMisreadLine(ResavedText(stored, name));
  const Mend mend = !after_save               ? Mend::kSave
                    : after_save->number == 1 ? Mend::kSaveAs
                                              : Mend::kStepName;
  return ProgramFault{std::move(*fault), mend};
}

std::optional<ProgramFault> CalledProgramFault(const std::string& rel) {
  if (std::optional<ProgramFault> fault = CalledPathCheck(rel))
    return fault;
  return StoredProgramFault(Core().DataRoot + rel, rel);
}

std::string CalledProgramRefusal(int k) {
  const std::optional<ProgramFault> check = CalledProgramFault(ProgramCallPath(k));
  if (!check)
    return {};
  return messages::CalledProgramRefused(CalledPath(k), StripExtension(Core().MITable(k).Name),
                                        check->fault, check->mend);
}

std::string CalledProgramLostByRun(int k, const std::string& run_dir) {
  const std::optional<RunFileMatch> use =
      RunUseOfCalledFile(CalledPath(k), run_dir, RunsAsked::kNext);
  if (!use)
    return {};
  return messages::CalledProgramUsedByRun(CalledPath(k), StripExtension(Core().MITable(k).Name),
                                          *use);
}

std::optional<std::string> ProgramSaveIntoSet(const std::string& path) {
  const std::string target = fs::SaveTarget(path);
  // Links that cannot be followed fail the save itself.
  if (target.empty())
    return std::nullopt;
  const std::string dir = DirectoryOf(target);
  if (!IsSetDirectory(dir.empty() ? std::string("./") : dir))
    return std::nullopt;
  // Named for the message without the ".." that relative links leave.
  const std::optional<std::string> folder = fs::FullPathName(dir);
  return folder ? *folder + PathSep + GetFileName(target) : target;
}

std::string DeleteSetFiles(const std::string& dir) {
  return IsSetDirectory(dir) ? std::string() : DeleteRunFiles(dir);
}

std::string CopySetFiles(const std::string& dir) {
  const TarselCore& core = Core();
  for (int k = 1; k <= core.MICount; ++k) {
    const MIRecord& record = core.MITable(k);
    // A read-only copy open in an editor is no entry of the set.
    if (!IsSetEntry(k))
      continue;
    const std::string failure =
        IsMicroInstructionName(record.Name) ? CopyMicroInstruction(dir, k) : WriteRunLink(dir, k);
    if (!failure.empty())
      return failure;
  }
  return {};
}

bool PrepareProgramDirectory(const std::string& dir, SetFolderCheck check) {
  if (check == SetFolderCheck::kHere && RefusedInSetDirectory(dir))
    return false;
  const fs::StaleSavesSweptOnce one_sweep;
  std::string failure = DeleteRunFiles(dir);
  if (failure.empty())
    failure = CopySetFiles(dir);
  if (!failure.empty()) {
    MsgBox(failure + "\r" + messages::kNotStarted, MsgButtons::OkOnly, MsgIcon::Critical);
    return false;
  }
  if (!fs::SetCurrentDirectory(dir)) {
    MsgBox(messages::CannotEnterFolder(dir), MsgButtons::OkOnly, MsgIcon::Critical);
    return false;
  }
  return true;
}

}  // namespace tarsel
