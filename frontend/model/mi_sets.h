// Micro-instruction sets on disk: DataRoot & "MI/" & name & "/" holds the
// micro-instruction files (*.MI), the set link files of program-call entries
// (*.MP) and qubits.dat with the set's number of qubits.
#pragma once

#include <string>
#include <string_view>

#include "safe_save.h"
#include "set_files.h"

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
// Makes the default INITIALIZE when the set has none.
void EnsureInitializeMI();
// Switches INITIALIZE from the ground state to all spins up (more than 8
// qubits have no ground state in the engine).
void CheckInitializeGroundState();
// Makes every missing level of `path` (ending in the separator) after the
// user agrees to each; false when the user declined or a level could not be
// made.
[[nodiscard]] bool EnsureDirectory(const std::string& path);

// The name of the set in `set_dir`: the text between its last two separators.
std::string SetNameOf(const std::string& set_dir);

}  // namespace tarsel
