#include "mi_list_view.h"

#include "number_text.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {
MIListView* registered = nullptr;
}

MIListView* MIListWindow() {
  return registered;
}

void SetMIListWindow(MIListView* view) {
  registered = view;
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
