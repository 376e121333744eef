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

}  // namespace tarsel
