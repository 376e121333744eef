// Symbolic links in a folder whose files Tarsel keeps (a set's folder, a
// program's folder). A link there may lead out of the folder, or to nothing:
// a save through it would change, or create, a file elsewhere. And two names
// of the folder may lead to one file (a link to a file beside it, a hard
// link): each name's own data saved in turn would overwrite the other's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarsel::fs {

// Why the entry at `path` (as it stands on disk: resolve the name first) is
// not a file of its own folder: it is a symbolic link to nothing, or to an
// entry outside the folder that holds the link. Nothing when it is no link,
// or a link to an entry of that same folder (compared by identity).
std::optional<std::string> LinkLeavingFolder(const std::string& path);

// True when the entry at `path` may share its file with another name: it is
// a symbolic link (a dangling one too), or a regular file with more than one
// hard link. A plain file with one link never does, so no folder need be
// looked through for it. (A folder's link count counts its subfolders.)
bool MayShareItsFile(const std::string& path);

// A name that leads to the same file as another name of its folder, and why
// it yields to it ("a second name of X90_1.mi").
struct SecondName {
  std::string name;
  std::string why;
};
// Among `names` (entries of the folder `dir`, ending in a separator, in
// listing order), every one that leads to the same file as another, compared
// by identity with links followed. One name holds the file: the first listed
// that is no symbolic link, or, when all are links, the first listed.
std::vector<SecondName> SecondNames(const std::string& dir, const std::vector<std::string>& names);

}  // namespace tarsel::fs
