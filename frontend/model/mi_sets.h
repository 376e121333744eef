// Micro-instruction sets on disk: DataRoot & "MI/" & name & "/" holds the
// micro-instruction files (*.MI), the set link files of program-call entries
// (*.MP) and qubits.dat with the set's number of qubits.
#pragma once

#include <string>
#include <string_view>

#include "safe_save.h"

namespace tarsel {

// Asks for a set (SelectMI) and loads it into the table and the list.
void OpenMISet();
// Asks for a name (GetDirName), creates or empties that set and opens it.
void NewMISet();
// Copies the open set's files to a new set, which becomes the open one.
void CopyMISet();

// QubitCount from MISetDir's qubits.dat; a missing file gives 2 and is
// written.
void LoadQubitCount();
// Writes MISetDir's qubits.dat: " " & QubitCount & " " CR LF. False (after a
// message) when it could not be written.
bool SaveQubitCount();
// The bytes of qubits.dat for `qubit_count`.
std::string QubitCountText(int qubit_count);

// The qubit-count dialog's OK with `n` qubits: asks before qubits are
// dropped, then writes qubits.dat and every micro-instruction file again.
void ChangeQubitCount(int n);

// WriteAllMIFiles, then one message naming every file that could not be
// written; false when there was one.
bool SaveAllMIFiles();
// True when `name` names a file of the open set that could not be read when
// the set was opened: without regard to letter case, unless an entry's own
// file has exactly this spelling (IsLoadedSpelling), which is compared as it
// is.
bool IsUnreadableSetFile(std::string_view name);
// Every write of a file of the set goes through here: `name` in MISetDir,
// saved safely with `spelling`, never when it could not be read (the result
// then says so).
fs::SaveResult SaveSetFile(const std::string& name, std::string_view text,
                           fs::Spelling spelling = fs::Spelling::kAnyCase);
// Deletes the set's file `name`, never one that could not be read; true when
// a file was deleted.
bool DeleteSetFile(const std::string& name, fs::Spelling spelling = fs::Spelling::kAnyCase);

// The set directory's file with the number of qubits; a directory holding it
// is a set's, wherever it lies.
inline constexpr char kQubitsFile[] = "qubits.dat";

// The file of the micro instruction INITIALIZE, named with or without its
// extension, after a separator of either kind.
bool IsInitializeFile(std::string_view path);
// Rebuilds the list from the table in upper-case name order.
void RefreshMIList();
// Makes the default INITIALIZE when the set has none.
void EnsureInitializeMI();
// Switches INITIALIZE from the ground state to all spins up (more than 8
// qubits have no ground state in the engine).
void CheckInitializeGroundState();
// Makes every missing level of `path` (ending in the separator) after the
// user agrees to each; false when the user declined or a level could not be
// made.
bool EnsureDirectory(const std::string& path);

// The name of the set in `set_dir`: the text between its last two separators.
std::string SetNameOf(const std::string& set_dir);

}  // namespace tarsel
