// The one way to the files of the open set's folder (MISetDir). Every read,
// write, copy and delete of a set file passes here, so that
// - a file that could not be read when the set was opened is never written
//   over or deleted (IsUnreadableSetFile), and
// - nothing reached from the set writes outside its folder: a set file that
//   is a symbolic link to nothing, or out of the folder, is neither read nor
//   written through (fs::LinkLeavingFolder); it is treated like a file that
//   could not be read, and
// - one file is one entry: a set file that is a second name of another set
//   file's file (fs::SecondNames) is treated the same way, so that two
//   entries never write one file in turn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mi_messages.h"
#include "safe_save.h"
#include "spelling.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel {

// The set directory's file with the number of qubits; a directory holding it
// is a set's, wherever it lies.
inline constexpr char kQubitsFile[] = "qubits.dat";

// The whole text of the set file `name`; nothing, with `why` saying why, when
// it cannot be read, is a link that leaves the set's folder, or is a second
// name of another set file.
std::optional<std::string> ReadSetFile(const std::string& name, fs::Spelling spelling,
                                       std::string* why);
// Writes the set file `name` safely with `spelling`; never one that could not
// be read, nor through a link that leaves the folder, nor a second name of
// another set file, whenever it became one (the result says why).
fs::SaveResult SaveSetFile(const std::string& name, std::string_view text,
                           fs::Spelling spelling = fs::Spelling::kAnyCase);
// Deletes the set file `name` (a link itself, never its target). A file that
// could not be read when the set was opened is no entry's file: it stays, and
// counts as not found. kFailed, with `why`, when the file is there and stays.
fs::DeleteResult DeleteSetFile(const std::string& name, fs::Spelling spelling, std::string* why);
// Copies the set file `name` byte for byte to `to` (a path outside the set's
// folder), whose link, if any, is treated as `links` says.
fs::SaveResult CopySetFile(const std::string& name, fs::Spelling spelling, const std::string& to,
                           fs::Links links);

// Records the set file `name` as one that could not be read, with why, for
// the opening's one message.
void NoteUnreadableSetFile(const std::string& name, const std::string& why,
                           std::vector<mi_messages::FileProblem>* problems,
                           LeftOut reason = LeftOut::kUnreadable);
// Records the set file `name` like one that could not be read when its name
// cannot pass through the windows: it is not valid UTF-8 (the list would
// show it changed, and what comes back from there would name no file), or
// no step could carry it (NameFaultOf, NameUse::kStep). Such a file never
// becomes an entry, and nothing is written over it. True when it was
// recorded.
bool NotedForItsName(const std::string& name, std::vector<mi_messages::FileProblem>* problems);
// True when `name` was recorded exactly so (a listing gives exact names).
bool IsNotedUnreadable(std::string_view name);
// Records every micro-instruction and link file of the set that is a link to
// nothing or out of the folder, or a second name of another set file: such a
// file is never listed, read or written.
void NoteNamesNotOfTheSet(std::vector<mi_messages::FileProblem>* problems);
// True when anything at all is in the set's folder under `name` in any case:
// a file, a directory, a pipe, a dangling link.
bool SetEntryExists(const std::string& name);

}  // namespace tarsel
