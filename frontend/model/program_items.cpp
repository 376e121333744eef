/*
 * Tells step items from other items, and builds the file name that a step's "@" line carries,
 * preferring the name its program file's line gave.
 */
#include "program_items.h"

namespace tarsel {

bool IsStepIcon(int icon) {
  return icon == kMicroInstructionIcon || icon == kProgramCallIcon;
}

std::string StepFileName(std::string_view text, int icon,
                         const std::optional<std::string>& stored_name) {
  if (!IsStepIcon(icon))
    return {};
  if (stored_name)
    return *stored_name;
  // For example, the text "walk" with the program-call icon gives "walk.MP".
  return std::string(text) + (icon == kMicroInstructionIcon ? ".MI" : ".MP");
}

}  // namespace tarsel
