#include "mi_list_view.h"

#include <algorithm>
#include <vector>

#include "entry_names.h"
#include "number_text.h"
#include "paths.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {
MIListView* registered = nullptr;
constexpr char kBreakpointText[] = "Breakpoint";
}  // namespace

MIListView* MIListWindow() {
  return registered;
}

void SetMIListWindow(MIListView* view) {
  registered = view;
}

void StartListWithBreakpoint(MIListView* list) {
  if (list == nullptr)
    return;
  list->ClearItems();
  list->AddItem("", kBreakpointText, kIconBreakpoint);
}

void RefreshMIList() {
  TarselCore& core = Core();
  std::vector<int> order;
  std::vector<std::string> keys;
  int last_used = 0;
  for (int k = 1; k <= core.MICount; ++k) {
    if (core.MITable(k).Used == kFalse)
      continue;
    last_used = k;
    // A read-only copy of a program step holds a slot but is no entry.
    if (IsReadOnlyCopy(k))
      continue;
    const std::string key = UpperCase(core.MITable(k).Name);
    // Before the first entry whose name is greater: equal names keep slot
    // order. Names compare by character code.
    const auto at = std::upper_bound(keys.begin(), keys.end(), key);
    order.insert(order.begin() + (at - keys.begin()), k);
    keys.insert(at, key);
  }
  core.MICount = static_cast<int16_t>(last_used);
  MIListView* list = MIListWindow();
  if (list == nullptr)
    return;
  StartListWithBreakpoint(list);
  for (int k : order) {
    const std::string& name = core.MITable(k).Name;
    list->AddItem(MIKey(k), StripExtension(name),
                  IsMicroInstructionName(name) ? kIconMicroInstruction : kIconProgramCall);
  }
}

std::string MIKey(int k) {
  return "MI" + std::to_string(k);
}

int SlotOfKey(const std::string& key) {
  if (key.size() < 3)
    return 0;
  const double k = LeadingNumber(std::string_view(key).substr(2));
  return k >= 1 && k <= kMaxMI ? static_cast<int>(k) : 0;
}

}  // namespace tarsel
