// Operations on single entries of the open micro-instruction set: slots of
// MITable, the items of the list window and the files of the set directory.
#pragma once

#include <string>
#include <string_view>

#include "spelling.h"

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
int WriteProgramCallFile(int k);
// About(k) = "Run: " & the path of the first line's "@" of a set link file.
// False (About untouched) when the file cannot be read; `why`, when given,
// says what failed.
bool ReadProgramCallTarget(const std::string& path, int k, std::string* why = nullptr);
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

// True when Name ends in "MI" (any case): a micro instruction, not a
// program-call entry.
bool IsMicroInstructionName(std::string_view name);
// The spelling that the file of entry k is read, written and deleted with:
// its own exact name when another used entry's name, or a file of the set
// that could not be read, differs from it only in letter case (a set holding
// walk.mi and WALK.MI lists both), so that neither reaches the other's file;
// otherwise the name finds its file without regard to case.
fs::Spelling EntrySpelling(int k);
// The spelling that the set file `name` is reached with for entry k (0 for
// none): exact when an entry other than k, or a file that could not be read,
// has the name in another case.
fs::Spelling SpellingBeside(int k, const std::string& name);

// The program path of a program-call entry: About from its fifth character
// on, without leading and trailing blanks.
std::string ProgramCallPath(int k);

}  // namespace tarsel
