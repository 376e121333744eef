// Small text helpers of the model's files. Whole files are read through
// tarsel::fs::ReadWholeFile (read_file.h), never here.
#pragma once

#include <string_view>
#include <vector>

namespace tarsel {

// `text` without blanks at either end (blanks only, as the files are
// written). A view into `text`: it lives as long as `text` does.
std::string_view TrimBlanks(std::string_view text);
// The first line of `text` without its line end (CR LF, LF or CR); a view
// into `text`.
std::string_view FirstLine(std::string_view text);
// The lines of `text`, each without its line end (CR LF, LF or CR); views
// into `text`.
std::vector<std::string_view> Lines(std::string_view text);

}  // namespace tarsel
