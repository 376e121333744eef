// The items of a program's list: their kinds, held in an item's large icon,
// and the file a step item names in its program's "@" line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarsel {

// Item kinds, held in an item's large icon.
inline constexpr int kMicroInstructionIcon = 1;
inline constexpr int kBreakpointIcon = 2;
inline constexpr int kStartIcon = 12;
inline constexpr int kProgramCallIcon = 14;

// True for the kinds of item that are steps: micro instructions and program
// calls.
bool IsStepIcon(int icon);
// The file a step item names in its program's "@" line: `stored_name` when a
// program file's line gave it one, else `text` with the ending its kind
// writes (".MI" for a micro instruction, ".MP" for a program call). "" for
// an item that is no step.
std::string StepFileName(std::string_view text, int icon,
                         const std::optional<std::string>& stored_name = std::nullopt);

}  // namespace tarsel
