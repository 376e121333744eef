// Symbolic links in a folder whose files Tarsel keeps (a set's folder, a
// program's folder). A link there may lead out of the folder, or to nothing:
// a save through it would change, or create, a file elsewhere.
#pragma once

#include <optional>
#include <string>

namespace tarsel::fs {

// Why the entry at `path` (as it stands on disk: resolve the name first) is
// not a file of its own folder: it is a symbolic link to nothing, or to an
// entry outside the folder that holds the link. Nothing when it is no link,
// or a link to an entry of that same folder (compared by identity).
std::optional<std::string> LinkLeavingFolder(const std::string& path);

}  // namespace tarsel::fs
