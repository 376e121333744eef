/*
 * Reads a whole file into a string in 4096-byte chunks, and copies out either a text's first line
 * or the text without spaces at its ends; every result is an owned string.
 */
#include "text_file.h"

#include <cstdio>

#include "winfs.h"

namespace tarsel {

std::optional<std::string> ReadWholeFile(std::string_view name) {
  std::FILE* file = fs::OpenFile(name, "rb");
  if (file == nullptr)
    return std::nullopt;
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  // The loop stops at end of file and on a read error alike, so ferror tells the two apart before
  // the file is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed)
    return std::nullopt;
  return text;
}

std::string FirstLine(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  return std::string(text.substr(0, end));
}

std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return "";
  const size_t last = text.find_last_not_of(' ');
  // For "  ab " first is 2 and last is 3, giving "ab".
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace tarsel
