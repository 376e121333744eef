#include "run_views.h"

namespace tarsel {

RunViews& Views() {
  static RunViews views;
  return views;
}

ProgramView* ProgramViewOf(int p) {
  if (p < 1 || p > kProgramSlots)
    return nullptr;
  return Views().programs[static_cast<std::size_t>(p)];
}

}  // namespace tarsel
