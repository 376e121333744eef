/*
 * Each EngineLog write goes to korvexdll.log through the field writers and is flushed at once.
 * Every write does nothing while the log is closed.
 */
#include "io/engine_log.h"

namespace korvex {
namespace {

constexpr const char* kLogName = "korvexdll.log";

}  // namespace

bool EngineLog::Open() {
  // Closing first means a second Open truncates to a new file and leaves no earlier handle open.
  Close();
  return out_.Open(kLogName, "w");
}

void EngineLog::Close() {
  out_.Close();
}

void EngineLog::Fixed(const Layout& layout, std::span<const FieldValue> values) {
  if (!out_.is_open())
    return;
  WriteLayout(layout, values, out_);
  std::fflush(out_.file());
}

void EngineLog::Free(std::span<const FieldValue> items) {
  if (!out_.is_open())
    return;
  WriteFreeLine(items, out_);
  std::fflush(out_.file());
}

void EngineLog::FreeText(std::string_view text) {
  const FieldValue v[] = {FieldValue::Text(text)};
  Free(v);
}

void EngineLog::Text(std::string_view text) {
  if (!out_.is_open())
    return;
  WriteText(out_, text);
  std::fflush(out_.file());
}

}  // namespace korvex
