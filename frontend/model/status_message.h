// The message shown for an engine status code.
#pragma once

#include <cstdint>
#include <string>

namespace tarsel {

// The text of the critical message box for a non-zero status; "" for codes
// the table does not name (the box is shown with an empty text then).
std::string StatusMessage(int32_t status);

}  // namespace tarsel
