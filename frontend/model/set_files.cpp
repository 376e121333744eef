#include "set_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "entry_names.h"
#include "folder_links.h"
#include "read_file.h"
#include "step_names.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel {
namespace msg = mi_messages;

namespace {

// Why the set file `name` may not be used as one of the set's own: a link
// that leaves the folder. Nothing when it may.
std::optional<std::string> LeavesSet(const std::string& name, fs::Spelling spelling) {
  return fs::LinkLeavingFolder(fs::ResolveForWrite(Core().MISetDir + name, spelling));
}

}  // namespace

std::optional<std::string> ReadSetFile(const std::string& name, fs::Spelling spelling,
                                       std::string* why) {
  if (const std::optional<std::string> leaves = LeavesSet(name, spelling)) {
    if (why != nullptr)
      *why = *leaves;
    return std::nullopt;
  }
  return fs::ReadWholeFile(Core().MISetDir + name, spelling, why);
}

fs::SaveResult SaveSetFile(const std::string& name, std::string_view text, fs::Spelling spelling) {
  if (IsUnreadableSetFile(name))
    return {false, msg::KeptUnreadable()};
  return fs::SaveFileSafely(Core().MISetDir + name, text, spelling, fs::Links::kInFolder);
}

bool DeleteSetFile(const std::string& name, fs::Spelling spelling) {
  return !IsUnreadableSetFile(name) && fs::DeleteFile(Core().MISetDir + name, spelling);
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
                           std::vector<msg::FileProblem>* problems) {
  Core().UnreadableSetFiles.push_back(name);
  if (problems != nullptr)
    problems->push_back({name, why});
}

bool NotedForItsName(const std::string& name, std::vector<msg::FileProblem>* problems) {
  const std::optional<NameFault> fault = NameFaultOf(name, NameUse::kStep);
  if (fault)
    NoteUnreadableSetFile(name, msg::SetFileNameRefused(*fault), problems);
  return fault.has_value();
}

bool IsNotedUnreadable(std::string_view name) {
  const std::vector<std::string>& noted = Core().UnreadableSetFiles;
  return std::find(noted.begin(), noted.end(), name) != noted.end();
}

void NoteLinksLeavingSet(std::vector<msg::FileProblem>* problems) {
  const std::string& dir = Core().MISetDir;
  for (const char* suffix : {".MI", ".MP"}) {
    for (const std::string& name : fs::ListLinks(dir, suffix)) {
      if (IsNotedUnreadable(name))
        continue;
      const std::string path = fs::ResolveForWrite(dir + name, fs::Spelling::kExact);
      if (const std::optional<std::string> why = fs::LinkLeavingFolder(path))
        NoteUnreadableSetFile(name, *why, problems);
    }
  }
}

bool SetEntryExists(const std::string& name) {
  struct stat info {};
  return ::lstat(fs::ResolveForWrite(Core().MISetDir + name).c_str(), &info) == 0;
}

}  // namespace tarsel
