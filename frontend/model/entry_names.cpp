#include "entry_names.h"

#include "mi_messages.h"
#include "mi_sets.h"
#include "paths.h"
#include "tarsel_core.h"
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
  return fs::SameNameAnyCase(own, name) && !OtherEntryNamedExactly(k, own) && IsLoadedSpelling(own);
}

}  // namespace

NameChoice ChooseEntryName(int k, const std::string& name, std::string_view typed) {
  const NameClash clash = ClashOf(k, name, typed);
  if (clash == NameClash::kFree)
    return {clash, name};
  if (KeepsOwnSpelling(k, name))
    return {NameClash::kFree, Core().MITable(k).Name};
  return {clash, name};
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
  return OtherEntryNamedExactly(0, name) &&
         fs::ResolveExisting(Core().MISetDir + std::string(name), fs::Spelling::kExact).has_value();
}

}  // namespace tarsel
