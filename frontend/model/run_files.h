// The files a run deletes or writes in its folder, the program's directory:
// at a fresh start it deletes every .MI and .MP file there and writes the
// set's files under their entries' names; the engine writes its log, its
// final state and, with Create output files on, its output files there.
//
// A program file, or the file of a program a run may call, under one of
// these names would be deleted or written over by the run itself. Names are
// matched as the run matches them: without regard to letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run_file_use.h"

namespace tarsel {

// The endings of the files a fresh start deletes from the program's folder,
// in any letter case: copies of micro instructions and run links left there.
inline constexpr std::string_view kRunDeletedEndings[] = {".MI", ".MP"};

// Which runs are meant: the next one, with the settings as they are now, or
// any run, whatever the settings (the name of a program being saved must
// serve every later run).
enum class RunsAsked { kNext, kAny };

// What a run does to a file named `file_name` (no folder) of its folder.
std::optional<RunFileMatch> RunUseOfName(std::string_view file_name, RunsAsked runs);

// What the program's own run does to the program file `path`: to its name,
// and, when `path` is a symbolic link, to the file it leads to, when that
// lies in the same folder (compared by identity).
std::optional<RunFileMatch> RunUseOfProgramFile(const std::string& path, RunsAsked runs);
// What a run in the folder `run_dir` does to the file of a program it may
// call, `path`: to its name, when it lies in that folder, or to the file a
// symbolic link at `path` leads to, when that lies there.
std::optional<RunFileMatch> RunUseOfCalledFile(const std::string& path, const std::string& run_dir,
                                               RunsAsked runs);

}  // namespace tarsel
