// The programs that a run reads besides the main one: the engine follows a
// program-call step to the link file of its entry, and from there to the
// called program, whose own program-call steps it follows in turn.
#pragma once

#include <string_view>
#include <vector>

namespace tarsel {

// Entry k is a program-call entry of the set (not a micro instruction, nor a
// read-only copy).
bool IsCallEntry(int k);

// The program-call entry of the set that the step file `file` ("sub.MP")
// reaches: the entry of exactly that name, else one whose name differs only
// in letter case, as the engine finds the run link of that name. 0 when
// none does.
int CallEntryOfStep(std::string_view file);

// The program-call entries that a run of slot p reaches: those its
// program-call steps name, then those named by the "@" lines of the programs
// they call, at any depth, each once, in the order first reached. A called
// program that cannot be read adds none: the engine reports it missing.
std::vector<int> CalledEntries(int p);

}  // namespace tarsel
