// The one rule for every name that ends in a file line or is handed to the
// engine: an entry's file name in a program's "@" lines, a dropped step, a
// link file's name, the path a link file calls, and every program a run
// reads, the main one and each it calls.
//
// A reader of an "@" line (the front-end's and the engine's) ends the name
// at its first "!" or "#", the line at a control character, drops blanks at
// the name's ends (the engine those at its end only, so that it looks for
// another file than the window shows) and reads at most 128 characters of
// it; the engine takes
// any line holding "@" for a step and one holding a keyword for a setting,
// the first line of a program (which carries the program's name) too. A
// name that would not come back whole, or would be read as part of the
// program, is refused wherever it is chosen and again at Start.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarsel {

// What a name is checked as.
enum class NameUse {
  // The file name in a program's "@" line: an entry's (micro instruction or
  // link file) or a dropped step's, with its extension.
  kStep,
  // A program the engine runs, the main one or a called one, by its path
  // relative to DataRoot: its file name comes back whole from a line, and
  // its first line, which carries the path, reads as a remark.
  kProgram,
  // A path that a link file's "@" line holds whole: a called program's.
  kLinkTarget,
};

// Why a name cannot be used.
enum class NameFault {
  kNotPlain,    // no plain name of one file (fs::IsPlainName)
  kCut,         // a control character, "!" or "#"
  kBlankAtEnd,  // a blank at either end of the name, or of a folder of the path
  kTooLong,     // longer than the engine reads
  kReadAsStep,  // "@" or a keyword in capitals in the program's first line
};

// The engine reads at most this many characters of the name in an "@" line.
inline constexpr std::size_t kStepNameLimit = 128;
// The first line of a program file, before the program's name.
inline constexpr std::string_view kProgramHeaderPrefix = "!Quantum program ";

// True when the engine would read `line` as a step or a setting: it holds
// "@" or a keyword of the program language in capitals.
bool LineReadAsProgram(std::string_view line);

// Why `name` cannot be used as `use` says; nothing when it can.
std::optional<NameFault> NameFaultOf(std::string_view name, NameUse use);

}  // namespace tarsel
