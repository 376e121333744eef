// Every text the program window shows in a message box, in one place. Lines
// of a message are joined with a carriage return alone.
#pragma once

namespace tarsel::messages {

inline constexpr const char* kCannotCloseRunning = "Cannot close when program is still running";
inline constexpr const char* kChangesMadeIn = "Changes have been made in ";
inline constexpr const char* kSaveBeforeClosing = "Save before closing?";
inline constexpr const char* kTooManyMicroInstructions = "Too many Micro Instructions.";

}  // namespace tarsel::messages
