// Operations on single entries of the open micro-instruction set: slots of
// MITable, the items of the list window and the files of the set directory.
#pragma once

#include <string>
#include <string_view>

namespace tarsel {

// The lowest free slot 1 .. MICount, else MICount + 1, prepared: couplings,
// fields, step counts and time step 0, TimeStepMode 1, Used true. Returns 0
// (after a message) when all 500 slots are in use.
int AllocateMI();

// A new entry "New.MI", listed at the end and opened in an editor.
void NewMI();
// A copy "Copy_of_" & name of the selected entry, opened in an editor.
void CopyMI();
// Deletes the selected entry and its file after the user agrees.
void DeleteMI();
// Asks for a program file and adds a program-call entry with its link file.
void AddProgramCallMI();
// Writes the set link file of program-call slot k, MISetDir & Name(k): "@"
// and its path. Returns 0 when written, 1 (after a message) when it could
// not be.
[[nodiscard]] int WriteProgramCallFile(int k);
// About(k) = "Run: " & the path of the first line's "@" of the set link file
// `name`. False (About untouched) when the file cannot be read; `why`, when
// given, says what failed.
bool ReadProgramCallTarget(const std::string& name, int k, std::string* why = nullptr);
// Opens the selected entry: a micro instruction in an editor, a
// program-call entry as a program window.
void OpenSelectedMI();

// Results of CommitMIName.
constexpr int kCommitStored = 0;
constexpr int kCommitNotWritten = 1;
constexpr int kCommitNameTaken = 2;
constexpr int kCommitNameRefused = 3;
// Stores slot k under its name after the editor's OK.
int CommitMIName(int k);

}  // namespace tarsel
