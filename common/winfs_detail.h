// Letter-case folding shared by the name-resolution and listing code.
#pragma once

#include <string_view>

namespace tarsel::fs::detail {

// ASCII letters only; other bytes compare as they are.
char FoldCase(char c);
bool EqualsFolded(std::string_view a, std::string_view b);
bool EndsWithFolded(std::string_view name, std::string_view suffix);

}  // namespace tarsel::fs::detail
