/*
 * Keeps the one process-wide TarselCore on the heap, created at the first call to Core, and
 * searches its slots. The slot loops run from 1 because the slot arrays are numbered from 1, so 0
 * serves as the answer when no slot is free.
 */
#include "tarsel_core.h"

#include "same_directory.h"
#include "winfs.h"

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
  // The old state is destroyed here, so any reference taken from Core before this call dangles.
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

bool SameProgramFile(const std::string& a, const std::string& b) {
  if (a == b)
    return true;
  const std::string& root = Core().DataRoot;
  // When both files are on disk, identity decides however they are spelled; otherwise only a name
  // match that ignores letter case counts.
  if (fs::FileExists(root + a) && fs::FileExists(root + b))
    return fs::SameEntry(root + a, root + b);
  return fs::SameNameAnyCase(a, b);
}

bool ProgramHeldByAnotherSlot(const std::string& name, int except) {
  for (int p = 1; p <= kProgramSlots; ++p) {
    const std::string& held = Core().ProgramFiles(p);
    // "New": a program never saved, which holds no file.
    if (p != except && !held.empty() && held != "New" && SameProgramFile(held, name))
      return true;
  }
  return false;
}

}  // namespace tarsel
