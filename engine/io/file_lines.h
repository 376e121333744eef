// A text file written line by line, and the one-line text writer every
// engine file uses.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "io/fields.h"

namespace korvex {

// A text file written line by line; remembers whether any write failed.
class FileLines : public LineOut {
 public:
  // Opens `name` through the Windows-like name resolution (tarsel::fs::OpenFile);
  // false when it cannot be opened.
  bool Open(const char* name, const char* mode);
  std::FILE* file() const { return file_; }
  bool is_open() const { return file_ != nullptr; }
  void Line(const char* text, std::size_t length) override;
  // Flushes and reports whether every write since the last check succeeded.
  bool CheckWritten();
  // Closes; false when the close (its final flush) failed.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// One line holding `text` as it stands (the layout "(A)").
void WriteText(LineOut& out, std::string_view text);

}  // namespace korvex
