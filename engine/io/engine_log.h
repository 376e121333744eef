// korvexdll.log, open from a run's start to its end.
#pragma once

#include <span>
#include <string_view>

#include "io/fields.h"
#include "io/file_lines.h"

namespace korvex {

// korvexdll.log: every line reaches the file at once; nothing is checked.
class EngineLog {
 public:
  bool Open();
  void Close();
  bool is_open() const { return out_.is_open(); }
  void Fixed(const Layout& layout, std::span<const FieldValue> values = {});
  void Free(std::span<const FieldValue> items);
  void FreeText(std::string_view text);
  // One line holding `text` as it stands.
  void Text(std::string_view text);

 private:
  FileLines out_;
};

}  // namespace korvex
