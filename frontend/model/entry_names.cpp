/*
 * Names and sorts the entries of the instruction set into micro instructions, program calls and
 * read-only copies. It also finds clashes of a new name with other entries or with set files left
 * unread, and picks the spelling an entry may keep. Clash tests scan every table slot through
 * AnyOtherEntry. ChooseEntryName turns a clash into a free name that keeps the entry's stored
 * spelling whenever KeepsOwnSpelling allows it.
 */
#include "entry_names.h"

#include <algorithm>
#include <vector>

#include "mi_messages.h"
#include "paths.h"
#include "step_names.h"
#include "tarsel_core.h"
#include "text_helpers.h"
#include "winfs.h"

namespace tarsel {
namespace msg = mi_messages;

namespace {

// A used slot other than k whose record matches; every slot is looked at,
// so that no entry is missed whatever MICount says.
template <typename Match>
bool AnyOtherEntry(int k, Match match) {
  const TarselCore& core = Core();
  for (int i = 1; i <= kMaxMI; ++i) {
    const MIRecord& r = core.MITable(i);
    if (i != k && r.Used != kFalse && match(r))
      return true;
  }
  return false;
}

// With typed empty, whole names are compared in any case. Otherwise typed is compared with other
// names without their extension, so typed walk clashes with an entry WALK.MI. A clash with another
// entry outranks an unreadable set file.
NameClash ClashOf(int k, const std::string& name, std::string_view typed) {
  const bool taken = AnyOtherEntry(k, [&](const MIRecord& r) {
    return typed.empty() ? fs::SameNameAnyCase(r.Name, name)
                         : fs::SameNameAnyCase(StripExtension(r.Name), typed);
  });
  if (taken)
    return NameClash::kEntry;
  return IsUnreadableSetFile(name) ? NameClash::kUnreadable : NameClash::kFree;
}

bool KeepsOwnSpelling(int k, const std::string& name) {
  if (k < 1 || k > kMaxMI || Core().MITable(k).Used == kFalse)
    return false;
  const std::string& own = Core().MITable(k).Name;
  // The entry keeps its spelling only if the new name matches its own up to case, no other entry
  // has exactly its name, and that exact file exists.
  return fs::SameNameAnyCase(own, name) && !OtherEntryNamedExactly(k, own) && IsLoadedSpelling(own);
}

}  // namespace

bool IsMicroInstructionName(std::string_view name) {
  // A case-blind suffix test: walk.mi and XMI both count.
  return name.size() >= 2 && UpperCase(name.substr(name.size() - 2)) == "MI";
}

bool IsInitializeFile(std::string_view path) {
  // Either separator is stripped, so dir/Initialize.tsp and dir\initialize.x both match.
  const std::string name = GetFileName(GetFileName(path, '/'), '\\');
  return UpperCase(StripExtension(name)) == "INITIALIZE";
}

bool RefusedEntryName(std::string_view name) {
  const std::optional<NameFault> fault = NameFaultOf(name, NameUse::kStep);
  if (!fault)
    return false;
  msg::Show(fault->kind == NameFault::Kind::kNotPlain ? msg::IllegalEntryName()
                                                      : msg::NameCutInProgram(*fault));
  return true;
}

bool IsReadOnlyCopy(int k) {
  const TarselCore& core = Core();
  for (int e = 1; e <= kEditorSlots; ++e) {
    // An open, non-editable editor slot whose item 0 is k marks k as a read-only copy.
    if (core.EditorOpen(e) != kFalse && core.EditorEditable(e) == kFalse &&
        core.EditorMI(e, 0) == k)
      return true;
  }
  return false;
}

bool IsSetEntry(int k) {
  return Core().MITable(k).Used != kFalse && !IsReadOnlyCopy(k);
}

bool IsCallEntry(int k) {
  return IsSetEntry(k) && !IsMicroInstructionName(Core().MITable(k).Name);
}

std::string ProgramCallPath(int k) {
  const std::string& about = Core().MITable(k).About;
  // The path is About after its first four characters, with blanks trimmed. An About of four
  // characters or fewer gives an empty path.
  return std::string(
      TrimBlanks(about.size() > 4 ? std::string_view(about).substr(4) : std::string_view()));
}

NameChoice ChooseEntryName(int k, const std::string& name, std::string_view typed) {
  const NameClash clash = ClashOf(k, name, typed);
  if (clash == NameClash::kFree)
    return {clash, name};
  // The stored name is returned instead of the asked one, so the entry keeps its own spelling.
  if (KeepsOwnSpelling(k, name))
    return {NameClash::kFree, Core().MITable(k).Name};
  return {clash, name};
}

bool LinkNameTaken(const std::string& name) {
  // k 0 matches no slot, so every used entry counts. A file that already exists under the set
  // directory also makes the name taken.
  return ChooseEntryName(0, name).clash != NameClash::kFree ||
         fs::ResolveExisting(Core().MISetDir + name).has_value();
}

void ShowNameClash(NameClash clash, const std::string& name) {
  if (clash == NameClash::kEntry)
    msg::Show(msg::SameName());
  else if (clash == NameClash::kUnreadable)
    msg::Show(msg::CannotWrite(Core().MISetDir + name, msg::KeptUnreadable()));
}

bool OtherEntryNamedExactly(int k, std::string_view name) {
  return AnyOtherEntry(k, [&](const MIRecord& r) { return r.Name == name; });
}

bool IsLoadedSpelling(std::string_view name) {
  // Every used slot counts here, the entry itself included, and the file must also exist in
  // exactly this spelling.
  return OtherEntryNamedExactly(0, name) &&
         fs::ResolveExisting(Core().MISetDir + std::string(name), fs::Spelling::kExact).has_value();
}

bool IsUnreadableSetFile(std::string_view name) {
  const LeftOutSetFile* left_out = LeftOutRecord(name);
  if (left_out == nullptr)
    return false;
  // An entry's own file in this exact spelling is another file than its
  // unreadable twin (WALK.MI beside walk.mi).
  return !IsLoadedSpelling(name) || left_out->name == name;
}

const LeftOutSetFile* LeftOutRecord(std::string_view name) {
  // An exact match is returned at once. Otherwise the first case-blind match is returned, or
  // nullptr if there is none.
  const LeftOutSetFile* found = nullptr;
  for (const LeftOutSetFile& file : Core().UnreadableSetFiles) {
    if (file.name == name)
      return &file;
    if (found == nullptr && fs::SameNameAnyCase(file.name, name))
      found = &file;
  }
  return found;
}

fs::Spelling SpellingBeside(int k, const std::string& name) {
  const TarselCore& core = Core();
  // The candidates are every left-out file, the name itself and every other used entry's name, so
  // k is never weighed against its own current name.
  std::vector<std::string> names;
  for (const LeftOutSetFile& file : core.UnreadableSetFiles)
    names.push_back(file.name);
  names.push_back(name);
  for (int i = 1; i <= kMaxMI; ++i) {
    if (i != k && core.MITable(i).Used != kFalse)
      names.push_back(core.MITable(i).Name);
  }
  return fs::SpellingAmong(names, name);
}

fs::Spelling EntrySpelling(int k) {
  return SpellingBeside(k, Core().MITable(k).Name);
}

}  // namespace tarsel
