// Reading a whole file so that a read that fails is never taken for a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "spelling.h"

namespace tarsel::fs {

// The whole content of the regular file `name` (resolved as ResolveExisting
// does with `spelling`, once). Nothing when it does not exist, is a directory
// or another kind of entry, or when any read fails part way: a caller never
// sees half a file. On failure `why` (when given) says what failed, in the
// system's words, for a message that names the file.
std::optional<std::string> ReadWholeFile(std::string_view name,
                                         Spelling spelling = Spelling::kAnyCase,
                                         std::string* why = nullptr);
// The same for the name resolved without regard to letter case.
std::optional<std::string> ReadWholeFile(std::string_view name, std::string* why);

}  // namespace tarsel::fs
