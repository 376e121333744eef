// The program directory at a fresh start of a run: the directory of the
// program file, made self-contained for the engine, which resolves every
// file name relative to it and writes its log and result files there.
#pragma once

#include <optional>
#include <string>

#include "step_names.h"

namespace tarsel {

// True when `dir` is a set directory: the open set's, one the set chooser
// offers, or one holding qubits.dat, however it is reached.
bool IsSetDirectory(const std::string& dir);
// When `dir` is a set directory (the open set's, one the set chooser offers,
// or one holding qubits.dat, however it is reached): tells the user that a program stored there
// is not run, and why, and returns true. Nothing is deleted or written.
bool RefusedInSetDirectory(const std::string& dir);

// The file that a save of the program file `path` writes, when it is in a
// set's folder (IsSetDirectory); nothing when it is not. Program saves follow
// links, since the user chose the file by name: the file written is the last
// of the link chain, and for a link to nothing a file of the folder it
// points into.
std::optional<std::string> ProgramSaveIntoSet(const std::string& path);

// Deletes every file of `dir` (ending in a separator) whose name ends in
// ".MI" and then in ".MP", in any letter case. Returns the message for the
// first that could not be deleted, "" when all were. A set directory is left
// alone: its files exist nowhere else.
[[nodiscard]] std::string DeleteSetFiles(const std::string& dir);

// Copies every micro-instruction file of the set from MISetDir into `dir`
// byte for byte, under its record's name, and writes one run link file per
// program-call entry: "@" + DataRoot + the called program's path. Returns
// the message for the first file that could not be read or written, ""
// when all were.
[[nodiscard]] std::string CopySetFiles(const std::string& dir);

// The first line of the program file `path`, as it is stored, that the
// engine would read otherwise than its window shows it (FirstMisreadLine),
// and what mends it: a save under the name `name` (relative to DataRoot)
// where the text such a save writes is read alike, else what does. Nothing
// for a file that cannot be read: the engine reports it missing.
std::optional<ProgramFault> StoredProgramFault(const std::string& path, const std::string& name);
// The same for the program's text `stored`, read already.
std::optional<ProgramFault> StoredTextFault(std::string_view stored, const std::string& name);

// Why a run could not call the program `rel` (relative to DataRoot): its path
// does not come back whole from the link files (CalledPathFault), or a line
// stored in its file would be read otherwise than its window shows
// (StoredProgramFault). Add Quantum Program and Start both ask this, so that
// an entry the set accepted never stops a run.
std::optional<ProgramFault> CalledProgramFault(const std::string& rel);
// The message refusing the program that program-call entry k calls, without
// the closing "not started"; "" when a run may call it.
std::string CalledProgramRefusal(int k);
// The message refusing a run in the folder `run_dir` that would delete or
// write the file of the program that program-call entry k calls (every
// entry's link is written for a run, and the set's files are replaced,
// whichever program runs); "" when the run leaves it alone.
std::string CalledProgramLostByRun(int k, const std::string& run_dir);

// Whether `dir` is still to be checked for a set's folder, or the caller has
// refused set folders already (a Start decides that once, RefusedInSetDirectory).
enum class SetFolderCheck { kHere, kDoneByCaller };

// The whole preparation: delete, copy, make `dir` the current directory.
// False, after telling the user, when `dir` is a set directory (refused before
// anything is touched) or a file could not be deleted, copied or written.
bool PrepareProgramDirectory(const std::string& dir, SetFolderCheck check = SetFolderCheck::kHere);

}  // namespace tarsel
