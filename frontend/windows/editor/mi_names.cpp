/*
 * Tests whether a name is already held by another used slot of the MI table. Both public tests
 * share one scan and differ only in how a record's Name is compared.
 */
#include "editor/mi_names.h"

#include "paths.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

// Scans slots 1 to MICount, capped at kMaxMI, and skips slot k and unused slots. It is true at the
// first record the predicate accepts, and false when MICount is 0 or less.
template <typename Match>
bool AnyOtherUsed(int k, Match match) {
  TarselCore& core = Core();
  for (int i = 1; i <= core.MICount && i <= kMaxMI; ++i) {
    const MIRecord& r = core.MITable(i);
    if (i != k && r.Used != kFalse && match(r))
      return true;
  }
  return false;
}

}  // namespace

bool NameTakenByOther(int k, const std::string& lower_name) {
  return AnyOtherUsed(k, [&](const MIRecord& r) { return LowerCase(r.Name) == lower_name; });
}

bool BaseNameTakenByOther(int k, const std::string& lower_base) {
  return AnyOtherUsed(
      k, [&](const MIRecord& r) { return LowerCase(StripExtension(r.Name)) == lower_base; });
}

}  // namespace tarsel
