// The names of the open set's entries, in one place: which kind of entry a
// name is, which name an entry may be stored under, which spelling reaches
// its file, and which names belong to files of the set that could not be
// read. Which names a program's "@" lines carry back unchanged is the one
// rule of every step (step_names).
//
// The set directory finds names without regard to letter case, so no entry
// takes a name that another entry has in any case, nor the name of a file of
// the set that could not be read. Entries whose names differ only in case (a
// set holding walk.mi and WALK.MI) keep each its own exact spelling.
//
// This module asks only the table and the file layer; the set's files, the
// micro-instruction file and the set operations build on it.
#pragma once

#include <string>
#include <string_view>

#include "spelling.h"
#include "tarsel_core.h"

namespace tarsel {

// True when Name ends in "MI" (any case): a micro instruction, not a
// program-call entry.
bool IsMicroInstructionName(std::string_view name);
// The file of the micro instruction INITIALIZE, named with or without its
// extension, after a separator of either kind.
bool IsInitializeFile(std::string_view path);
// Refuses, with the message that says why, a name that an entry of the set
// cannot have: one that is no plain name of a file, or that a program step
// would not give back whole (NameFaultOf, NameUse::kStep). False when the
// name may be used.
bool RefusedEntryName(std::string_view name);

// Slot k holds a read-only copy of a program step open in an editor: it is
// no entry of the set, and nothing of the set is written for it.
bool IsReadOnlyCopy(int k);
// Slot k is used and is an entry of the set (not a read-only copy).
bool IsSetEntry(int k);
// Slot k is a program-call entry of the set (not a micro instruction, nor a
// read-only copy).
bool IsCallEntry(int k);
// The program path of a program-call entry: About from its fifth character
// on, without leading and trailing blanks (the path after "Run: ").
std::string ProgramCallPath(int k);

enum class NameClash { kFree, kEntry, kUnreadable };

struct NameChoice {
  NameClash clash = NameClash::kFree;
  std::string name;  // the name to store under, when free
};

// Whether entry `k` (0 for an entry still to be made) may be stored under the
// file name `name`. `typed`, when not empty, is the name as the user typed
// it, which is compared with the other entries' names as the list shows them
// (without extension: walk.mi and walk.MP are one name there) instead of
// their file names. When `name` is k's own name in another letter case and
// k's own file is there under its exact spelling, the entry is never refused
// for the name it already has: it keeps that spelling when another entry or
// an unreadable file shares the name in another case.
NameChoice ChooseEntryName(int k, const std::string& name, std::string_view typed = {});
// True when a new program-call entry's link file `name` would replace another
// entry's file, or a file of the set that was not loaded (a link file whose
// program is missing, a file that could not be read).
bool LinkNameTaken(const std::string& name);
// The message for a refused name (result of ChooseEntryName for `name`).
void ShowNameClash(NameClash clash, const std::string& name);

// A used slot other than `k` named exactly `name`, letter case included.
bool OtherEntryNamedExactly(int k, std::string_view name);
// A used entry has exactly the name `name` and the set directory holds a file
// of exactly that spelling: that file is the entry's own.
bool IsLoadedSpelling(std::string_view name);
// True when `name` names a file of the open set that could not be read when
// the set was opened: without regard to letter case, unless an entry's own
// file has exactly this spelling (IsLoadedSpelling), which is compared as it
// is.
bool IsUnreadableSetFile(std::string_view name);
// The record of the set file `name` left out at the opening: the one of
// exactly that spelling, else one that differs only in letter case; nothing
// when none.
const LeftOutSetFile* LeftOutRecord(std::string_view name);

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

}  // namespace tarsel
