// The one rule for a name that is joined to a directory: typed by the user
// or read from a directory listing, it must mean one entry of that
// directory and nothing else.
#pragma once

#include <string_view>

namespace tarsel::fs {

// True when `text` holds a control character (below 32, or 127).
bool HasControlCharacter(std::string_view text);

// True when `name` is one entry of the directory it is joined to: not empty,
// not "." or "..", without "/" or "\" (the file layer reads either as a
// separator, so such a name would reach another directory) and without
// control characters (no file of a set should hold one, and a line of a file
// that quotes the name would break).
bool IsPlainName(std::string_view name);

}  // namespace tarsel::fs
