// Whole small text files of the set directory, read through the file
// names with Windows semantics.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarsel {

// The whole content of a file; nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(std::string_view name);
// The first line of a text without its line end (CR LF, LF or CR).
std::string FirstLine(std::string_view text);
// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

}  // namespace tarsel
