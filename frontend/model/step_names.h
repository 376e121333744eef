// The one rule for every name that ends in a line of a file, or is handed to
// the engine, and for the stored lines a run reads: an entry's file name in a
// program's "@" lines, a dropped step, the path a link file calls, the name
// of every program a run reads, and the lines of a program run as it stands.
//
// Three readers meet these lines: the simulation engine (every line of a
// program, of a micro instruction and of a run link), a program window (the
// lines of a program file) and the opening of a set (the first line of a
// program-call entry's link file). A name or a line is refused exactly when
// one of them would take it for something other than what the user sees:
// another file, another step, a setting. Each check writes the name into the
// line that would carry it and reads it back as those readers do; nothing is
// refused by its look alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

// Who reads a line.
enum class LineReader {
  kEngine,   // the simulation engine
  kWindow,   // a program window, reading a program file
  kSetLink,  // the opening of a set, reading a link file's first line
};

// What a reader takes one line for.
struct LineReading {
  enum class Kind {
    kNothing,     // passed over
    kBreakpoint,  // a program window's breakpoint
    kStep,        // an "@" line: `text` is the file it names
    kSetting,     // an engine keyword: `text` is the keyword
    kLines,       // more than one line: a line break is inside it
  };
  Kind kind = Kind::kNothing;
  std::string text;
  bool operator==(const LineReading&) const = default;
};

// The engine reads at most this many characters of a line, and of the name
// after its "@".
inline constexpr std::size_t kEngineLineLimit = 255;
inline constexpr std::size_t kStepNameLimit = 128;
// The engine is handed a program's file name in this many characters, and
// drops the blanks at their end.
inline constexpr std::size_t kProgramNameLimit = 32;
// The first line of a program file, before the program's name.
inline constexpr std::string_view kProgramHeaderPrefix = "!Quantum program ";

// One line (without its line end) as each reader takes it.
LineReading EngineReading(std::string_view line);
LineReading WindowReading(std::string_view line);
// The path that a link file's first line calls (after its first "@", without
// the blanks at either end); nothing when the line holds no "@".
std::optional<std::string> SetLinkReading(std::string_view line);
// The file name the engine looks for when handed `name` in its 32
// characters: cut there, up to a NUL, without the blanks at the end.
std::string EngineProgramName(std::string_view name);

// Why a name or a stored line cannot be used.
struct NameFault {
  enum class Kind {
    kNotPlain,    // no plain name of one file (fs::IsPlainName)
    kMisread,     // `reader` would read `line` as `reading`
    kEngineName,  // the engine, handed `line`, would look for `reading.text`
  };
  Kind kind = Kind::kNotPlain;
  std::string line;
  LineReader reader = LineReader::kEngine;
  LineReading reading;
  // Of a stored line: its number, and what a program window shows for it.
  int number = 0;
  LineReading shown;
  bool operator==(const NameFault&) const = default;
};

// What mends a program that a run could not carry as it is stored.
enum class Mend {
  kSave,          // a save from its window: its file then holds what the window shows
  kSaveAs,        // a save under another name: its first line cannot carry its own
  kMoveOrRename,  // a move or a rename on disk: the link lines cut or misread its path
  kDataFolder,    // another data folder: every run link begins with the folder's path,
                  // and the part that would be misread lies there
  kStepName,      // a shorter name for a step (or none): a save writes its line back as it
                  // was, and the engine would still misread it
};
struct ProgramFault {
  NameFault fault;
  Mend mend = Mend::kSave;
};

// What a name is checked as.
enum class NameUse {
  // The file name in a program's "@" line, with its extension: an entry's
  // (micro instruction or link file), or a step's. It must also be the plain
  // name of a file of the set's folder.
  kStep,
  // A program saved and run under this path (relative to DataRoot): the
  // engine is handed its file name, and a save writes the path into the
  // program's first line.
  kProgram,
};

// Why the engine, handed the program file name `name` in its 32 characters,
// would look for another file (a longer name, blanks at its end).
std::optional<NameFault> EngineNameFault(std::string_view name);
// Why the first line that a save of the program `path` (relative to DataRoot)
// writes would not be passed over whole by every reader: it would be read as
// a step, a setting or more than one line.
std::optional<NameFault> HeaderFault(std::string_view path);

// Why the file layer would reach another file than the stored path `path`
// names: it reads a "\" as a separator (the stored files come from a system
// that writes it so), so a "\" inside a name of this system's names another
// path. Nothing when it reaches the file named.
std::optional<NameFault> PathFault(std::string_view path);

// Why `name` cannot be used as `use` says; nothing when it can.
std::optional<NameFault> NameFaultOf(std::string_view name, NameUse use);

// Why a program cannot be called by a run link: its path `rel` (relative to
// `data_root`) must come back whole from the set's link file ("@" + rel) and
// from the run link ("@" + data_root + rel), which the engine reads.
std::optional<NameFault> CalledPathFault(std::string_view rel, std::string_view data_root);

// True when a run link line, "@" + `data_root` + a called program's path,
// would be misread for the data folder's own part, whatever the program's
// path is: the engine would cut it at a "#" or "!" of `data_root`, or the
// folder's path alone takes the name past what the engine reads.
bool DataRootMisreadInRunLinks(std::string_view data_root);

// The items a program window makes of a program file's text, in order: its
// steps (each naming the file its line names) and breakpoints.
std::vector<LineReading> WindowItems(std::string_view text);
// The text of a program file as every save writes it, CR LF ended: the
// first line with `header_name`, then a line for each of `items` in order,
// a step's "@" line naming its file (`text`) or a breakpoint's line; items
// of any other kind write nothing.
std::string ProgramFileTextOf(std::string_view header_name, const std::vector<LineReading>& items);
// The text that a save writes for the program read from `stored` (as a
// program window reads it) with `header_name` on its first line: the
// window's steps and breakpoints, each step naming the file its stored
// line named.
std::string ResavedText(std::string_view stored, std::string_view header_name);

// The first line of a program file's text (stored, or about to be written)
// that the engine would read otherwise than a program window shows it: a
// remark holding "@" or a keyword, a step the window would name otherwise, a
// line the window would split. A first line that is itself a step is read
// alike by both and is no fault.
std::optional<NameFault> FirstMisreadLine(std::string_view text);

}  // namespace tarsel
