#include "engine_binding.h"

namespace tarsel::engine {
namespace {

// The fixed file-name length, passed by value with each call.
constexpr int32_t kProgramFileLength = 32;

KorvexObserver* observer = nullptr;

}  // namespace

EntryPoint<KorvexFn>& korvexdll() {
  static EntryPoint<KorvexFn> entry("korvex", "korvexdll");
  return entry;
}

bool CallKorvex(const KorvexCall& call) {
  // On a failed bind the observer is not told anything, since no call is made.
  if (!korvexdll().Bind())
    return false;
  if (observer != nullptr)
    observer->BeforeCall(call);
  korvexdll()(call.status, call.more_steps, call.step_mode, call.no_output, call.operation,
              call.qubit_x, call.qubit_y, call.qubit_z, call.pause_control, call.program_file,
              kProgramFileLength);
  if (observer != nullptr)
    observer->AfterCall(call);
  return true;
}

KorvexObserver* SetKorvexObserver(KorvexObserver* next) {
  KorvexObserver* previous = observer;
  observer = next;
  return previous;
}

}  // namespace tarsel::engine
