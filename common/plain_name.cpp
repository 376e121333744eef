/*
 * Rejects names that would not mean one directory entry: empty, dot names, either separator,
 * control bytes.
 */
#include "plain_name.h"

#include <algorithm>

namespace tarsel::fs {

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // The cast keeps UTF-8 bytes from reading as negative.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos && !HasControlCharacter(name);
}

}  // namespace tarsel::fs
