// Quantum-program files and the program slots they fill.
//
// In memory a program is the item list of its window (ProgramView); on disk
// it is a text of "@" lines and "!BREAKPOINT" lines, CR LF ended, whose first
// line is "!Quantum program " and the slot's name. Slots are 1 to 10;
// ProgramFiles(p) is "" for a free slot, "New" for a program never saved,
// else the file's path relative to DataRoot.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program_items.h"

namespace tarsel {

// Refuses, with a message, the file `chosen` in a save dialog: a name that
// no program may have (NameFaultOf, NameUse::kProgram: it could never run),
// a set's folder, where the program could never be started, or a link to a
// file in a set's folder (ProgramSaveIntoSet), which the save would replace.
// False when it may be used.
bool RefusedProgramSaveName(const std::string& chosen);
// True for "" and for any name whose lower case is "new": a program that has
// no file yet.
bool IsUnnamedProgram(std::string_view name);

// A new, empty program in the first free slot.
void NewProgram();
// Opens a program file chosen with the open dialog.
void OpenQuantumProgram();
// Opens the program file `file_name` (relative to DataRoot).
void OpenQuantumProgram(const std::string& file_name);
// Reads DataRoot & file_name first; only when it could be read, fills slot
// p's window (made when it has none) from it and shows it ready. False,
// after a message naming the file, when it cannot be read: no window is made
// or touched. The slot's variables are the caller's.
bool LoadProgramFile(const std::string& file_name, int p);
// Writes slot p's program (asking for a name when it has none). 0 when the
// whole file was written; 1 when nothing was (cancelled, refused or failed).
int SaveProgram(int p);
// Writes every micro-instruction file of the set and every visible program.
void SaveAllPrograms();

// The file's text for slot p's list, with `header_name` on its first line.
std::string ProgramFileText(int p, std::string_view header_name);
// Adds the item that one line of a program file makes to slot p's list, if
// any. A step keeps the name the line gave it, so that a save writes the
// line back naming the same file.
void AddProgramLine(std::string_view line, int p);

}  // namespace tarsel
