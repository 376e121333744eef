#include "set_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "entry_names.h"
#include "folder_links.h"
#include "paths.h"
#include "read_file.h"
#include "step_names.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel {
namespace msg = mi_messages;

namespace {

// A name of a file the set keeps: a micro instruction, a link file of a
// program-call entry, or the qubit count.
bool IsSetFileName(const std::string& name) {
  const std::string upper = UpperCase(name);
  return upper.ends_with(".MI") || upper.ends_with(".MP") || fs::SameNameAnyCase(name, kQubitsFile);
}

// The names of the set's files that could be entries, in listing order.
std::vector<std::string> SetFileNames() {
  std::vector<std::string> names = fs::ListFiles(Core().MISetDir, "", fs::Names::kShowable);
  std::erase_if(names, [](const std::string& name) { return !IsSetFileName(name); });
  return names;
}

// Why the set file at `path` (resolved) is a second name of another set file;
// nothing when it is a file's first name.
std::optional<std::string> SecondNameWhy(const std::string& path) {
  if (!fs::MayShareItsFile(path))
    return std::nullopt;
  const std::string own = GetFileName(path, '/');
  for (const fs::SecondName& second : fs::SecondNames(Core().MISetDir, SetFileNames())) {
    if (second.name == own)
      return second.why;
  }
  return std::nullopt;
}

// Why the set file `name` may not be used as one of the set's own: a link
// that leaves the folder, or a second name. Nothing when it may.
std::optional<std::string> NotOwnFile(const std::string& name, fs::Spelling spelling) {
  const std::string path = fs::ResolveForWrite(Core().MISetDir + name, spelling);
  if (std::optional<std::string> leaves = fs::LinkLeavingFolder(path))
    return leaves;
  return SecondNameWhy(path);
}

}  // namespace

std::optional<std::string> ReadSetFile(const std::string& name, fs::Spelling spelling,
                                       std::string* why) {
  if (const std::optional<std::string> not_own = NotOwnFile(name, spelling)) {
    if (why != nullptr)
      *why = *not_own;
    return std::nullopt;
  }
  return fs::ReadWholeFile(Core().MISetDir + name, spelling, why);
}

fs::SaveResult SaveSetFile(const std::string& name, std::string_view text, fs::Spelling spelling) {
  if (IsUnreadableSetFile(name))
    return {false, msg::KeptUnreadable()};
  const std::string path = fs::ResolveForWrite(Core().MISetDir + name, spelling);
  if (const std::optional<std::string> second = SecondNameWhy(path))
    return {false, "cannot replace " + path + ": " + *second};
  return fs::SaveFileSafely(Core().MISetDir + name, text, spelling, fs::Links::kInFolder);
}

fs::DeleteResult DeleteSetFile(const std::string& name, fs::Spelling spelling, std::string* why) {
  if (IsUnreadableSetFile(name))
    return fs::DeleteResult::kNotFound;
  return fs::DeleteFile(Core().MISetDir + name, spelling, why);
}

fs::SaveResult CopySetFile(const std::string& name, fs::Spelling spelling, const std::string& to,
                           fs::Links links) {
  std::string why;
  const std::optional<std::string> text = ReadSetFile(name, spelling, &why);
  if (!text)
    return {false, "cannot read " + Core().MISetDir + name + ": " + why};
  return fs::SaveFileSafely(to, *text, spelling, links);
}

void NoteUnreadableSetFile(const std::string& name, const std::string& why,
                           std::vector<msg::FileProblem>* problems, LeftOut reason) {
  Core().UnreadableSetFiles.push_back({name, reason, why});
  if (problems != nullptr)
    problems->push_back({name, why});
}

bool NotedForItsName(const std::string& name, std::vector<msg::FileProblem>* problems) {
  if (!fs::IsValidUtf8(name)) {
    NoteUnreadableSetFile(name, msg::SetFileNameNotUtf8(), problems, LeftOut::kNameNotUtf8);
    return true;
  }
  const std::optional<NameFault> fault = NameFaultOf(name, NameUse::kStep);
  if (fault)
    NoteUnreadableSetFile(name, msg::SetFileNameRefused(*fault), problems,
                          LeftOut::kNameNoStepCarries);
  return fault.has_value();
}

bool IsNotedUnreadable(std::string_view name) {
  const LeftOutSetFile* noted = LeftOutRecord(name);
  return noted != nullptr && noted->name == name;
}

void NoteNamesNotOfTheSet(std::vector<msg::FileProblem>* problems) {
  const std::string& dir = Core().MISetDir;
  for (const char* suffix : {".MI", ".MP"}) {
    for (const std::string& name : fs::ListLinks(dir, suffix)) {
      if (IsNotedUnreadable(name))
        continue;
      const std::string path = fs::ResolveForWrite(dir + name, fs::Spelling::kExact);
      if (const std::optional<std::string> why = fs::LinkLeavingFolder(path))
        NoteUnreadableSetFile(name, *why, problems, LeftOut::kLinkLeavesFolder);
    }
  }
  // qubits.dat among them was noted as it was read, with a message of its own.
  for (const fs::SecondName& second : fs::SecondNames(dir, SetFileNames())) {
    if (!IsNotedUnreadable(second.name))
      NoteUnreadableSetFile(second.name, second.why, problems, LeftOut::kSecondName);
  }
}

bool SetEntryExists(const std::string& name) {
  struct stat info {};
  return ::lstat(fs::ResolveForWrite(Core().MISetDir + name).c_str(), &info) == 0;
}

}  // namespace tarsel
