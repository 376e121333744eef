// Name checks and letter-case folding shared by the name-resolution, listing
// and deletion code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarsel::fs::detail {

// Not empty and without a NUL byte: a name a file can have at all.
bool IsUsableName(std::string_view name);

// ASCII letters only; other bytes compare as they are.
char FoldCase(char c);
bool EqualsFolded(std::string_view a, std::string_view b);
bool EndsWithFolded(std::string_view name, std::string_view suffix);

// Names of the entries of `dir` equal to `component` without regard to case:
// every spelling a name can mean on a file system that tells case apart.
std::vector<std::string> FoldedMatches(const std::string& dir, std::string_view component);

}  // namespace tarsel::fs::detail
