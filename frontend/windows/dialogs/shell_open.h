// ShellOpen: opens a document with the viewer the desktop associates with
// it, and says why when it cannot.
#pragma once

#include <string>

namespace tarsel {

// The message for an error result 0 .. 31 of the document opening, "" for a
// result without one.
std::string ShellOpenMessage(int result);

void ShellOpen(const std::string& file, const std::string& params, const std::string& dir);

}  // namespace tarsel
