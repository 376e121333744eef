// Conversion of one value (the characters between two separators) for one
// item of the free-format number reader.
#pragma once

#include <string_view>

#include "numread.h"

namespace tarsel::numread::detail {

// Converts `value` for `item` and writes the item only when the conversion
// succeeds. Returns kOk or one of the failure codes.
int StoreValue(std::string_view value, const Item& item);

}  // namespace tarsel::numread::detail
