/*
 * Trims blanks from program-file text and reads a whole file into a string; ReadFileText appends,
 * so the caller's earlier content stays in front of what is read.
 */
#include "file_text.h"

#include <cstdio>

#include "winfs.h"

namespace tarsel {

std::string_view TrimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  // The last non-blank exists whenever a first one does, so the length is never negative; "  ab "
  // gives first 2, last 3, substring "ab".
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool ReadFileText(const std::string& path, std::string* text) {
  std::FILE* file = fs::OpenFile(path, "rb");
  if (file == nullptr)
    return false;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text->append(buffer, n);
  // A read error stops the loop with whatever was already appended still in `text`.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

}  // namespace tarsel
