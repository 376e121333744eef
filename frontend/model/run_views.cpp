/*
 * Keeps one registry of windows and finds program windows by slot, giving null outside 1 to
 * kProgramSlots and making a missing window through the registered factory.
 */
#include "run_views.h"

#include "program_items.h"

namespace tarsel {

std::string ProgramView::ItemFile(int index) const {
  return StepFileName(ItemText(index), ItemIcon(index), ItemStoredName(index));
}

RunViews& Views() {
  static RunViews views;
  return views;
}

ProgramView* ProgramViewOf(int p) {
  if (p < 1 || p > kProgramSlots)
    return nullptr;
  return Views().programs[static_cast<std::size_t>(p)];
}

ProgramView* ProgramWindowFor(int p) {
  if (p < 1 || p > kProgramSlots)
    return nullptr;
  RunViews& views = Views();
  // A reference, so the factory's window is stored in the registry and later lookups find it.
  ProgramView*& slot = views.programs[static_cast<std::size_t>(p)];
  if (slot == nullptr && views.create_program)
    slot = views.create_program(p);
  return slot;
}

void ArrangeProgramWindows() {
  if (Views().arrange_windows)
    Views().arrange_windows();
}

}  // namespace tarsel
