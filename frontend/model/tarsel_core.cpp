#include "tarsel_core.h"

namespace tarsel {
namespace {
// On the heap: the table alone is some 14 MB.
std::unique_ptr<TarselCore>& Instance() {
  static std::unique_ptr<TarselCore> core = std::make_unique<TarselCore>();
  return core;
}
}  // namespace

TarselCore& Core() {
  return *Instance();
}

void ResetCore() {
  Instance() = std::make_unique<TarselCore>();
}

int FirstFreeProgramSlot() {
  for (int p = 1; p <= kProgramSlots; ++p) {
    if (Core().ProgramFiles(p).empty())
      return p;
  }
  return 0;
}

int FirstFreeEditorSlot() {
  for (int e = 1; e <= kEditorSlots; ++e) {
    if (Core().EditorOpen(e) == kFalse)
      return e;
  }
  return 0;
}

bool ProgramHeldByAnotherSlot(const std::string& name, int except) {
  for (int p = 1; p <= kProgramSlots; ++p) {
    if (p != except && Core().ProgramFiles(p) == name)
      return true;
  }
  return false;
}

}  // namespace tarsel
