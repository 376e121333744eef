// Every text the program window shows in a message box, in one place (the
// main window asks the same closing question). Lines of a message are joined
// with a carriage return alone.
#pragma once

#include <string>

#include "quoted_text.h"

namespace tarsel::messages {

inline constexpr const char* kCannotCloseRunning = "Cannot close when program is still running";
// Asked of a changed program file (its name without the directory) when its
// window or the application closes.
inline std::string SaveBeforeClosing(const std::string& file_name) {
  return std::string("Changes have been made in ") + QuotedText(file_name) +
         ".\rSave before closing?";
}
inline constexpr const char* kTooManyMicroInstructions = "Too many Micro Instructions.";

}  // namespace tarsel::messages
