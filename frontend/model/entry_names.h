// The one test of the names entries of the open set are stored under. The
// set directory finds names without regard to letter case, so no entry takes
// a name that another entry has in any case, nor the name of a file of the
// set that could not be read. Entries whose names differ only in case (a set
// holding walk.mi and WALK.MI) keep each its own exact spelling.
#pragma once

#include <string>
#include <string_view>

namespace tarsel {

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
// The message for a refused name (result of ChooseEntryName for `name`).
void ShowNameClash(NameClash clash, const std::string& name);

// A used slot other than `k` named exactly `name`, letter case included.
bool OtherEntryNamedExactly(int k, std::string_view name);
// A used entry has exactly the name `name` and the set directory holds a file
// of exactly that spelling: that file is the entry's own.
bool IsLoadedSpelling(std::string_view name);

}  // namespace tarsel
