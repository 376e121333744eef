// The name under which a file the user chose in a dialog is kept: relative
// to DataRoot, where the application's data folder lies.
#pragma once

#include <string>
#include <string_view>

namespace tarsel {

// `chosen` (a path as the dialog gave it) relative to DataRoot. A file counts
// as inside the data folder only when it really lies there: its path begins
// with DataRoot exactly, or one of its folders is the data folder itself,
// reached by another path (a link to it), compared by identity. A folder
// whose name differs from the data folder's only in letter case is another
// folder, and a file there is kept, as any other file outside the data
// folder, by its own path, with ".." for each level up.
std::string StoredProgramPath(std::string_view chosen);

}  // namespace tarsel
