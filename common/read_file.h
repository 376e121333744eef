// Reading a whole file so that a read that fails is never taken for a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarsel::fs {

// The whole content of the regular file `name` (resolved as ResolveExisting
// does, once). Nothing when it does not exist, is a directory or another kind
// of entry, or when any read fails part way: a caller never sees half a file.
std::optional<std::string> ReadWholeFile(std::string_view name);
// The same; on failure `why` (when given) says what failed, in the system's
// words, for a message that names the file.
std::optional<std::string> ReadWholeFile(std::string_view name, std::string* why);

}  // namespace tarsel::fs
