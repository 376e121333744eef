// Small text helpers shared by the program-file and program-directory code.
#pragma once

#include <string>
#include <string_view>

namespace tarsel {

// `s` without blanks at either end (blanks only, as the files are written).
std::string_view TrimBlanks(std::string_view s);

// Appends the whole content of the file `path` (resolved without regard to
// letter case) to `text`; false when it cannot be opened or read.
bool ReadFileText(const std::string& path, std::string* text);

}  // namespace tarsel
