// Which spelling of a name a file operation means.
#pragma once

namespace tarsel::fs {

// How the last component of a name finds its file. kAnyCase: the spelling
// given when a file has it, else the one that matches it without regard to
// case (the first in listing order when several do), so a file saved under
// another case replaces its one existing spelling. kExact: only the spelling
// given; a set whose entries include names that differ only in case (walk.mi
// and WALK.MI) asks for it, so that each entry keeps to its own file.
// Directories are found without regard to case either way.
enum class Spelling { kAnyCase, kExact };

}  // namespace tarsel::fs
