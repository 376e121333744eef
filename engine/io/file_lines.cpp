/*
 * FileLines is a LineOut that writes each line followed by '\n' to a file. A write error sets
 * failed_, which stays set until CheckWritten reports it and clears it. Open also clears the flag.
 */
#include "io/file_lines.h"

#include "winfs.h"

namespace korvex {

bool FileLines::Open(const char* name, const char* mode) {
  file_ = tarsel::fs::OpenFile(name, mode);
  failed_ = false;
  return is_open();
}

void FileLines::Line(const char* text, std::size_t length) {
  if (file_ == nullptr)
    return;
  if (std::fwrite(text, 1, length, file_) != length || std::fputc('\n', file_) == EOF) {
    failed_ = true;
  }
}

bool FileLines::CheckWritten() {
  if (file_ == nullptr)
    return false;
  const bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
  // Clearing both the stream error and failed_ means each error is reported only by the first
  // check after it.
  std::clearerr(file_);
  failed_ = false;
  return ok;
}

bool FileLines::Close() {
  if (file_ == nullptr)
    return true;
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

void WriteText(LineOut& out, std::string_view text) {
  // The single A field writes the text as one whole line. The static layout is parsed only once.
  static const Layout text_line("(A)");
  const FieldValue v[] = {FieldValue::Text(text)};
  WriteLayout(text_line, v, out);
}

}  // namespace korvex
