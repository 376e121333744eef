// Whether two names mean one directory. A directory is reached by many paths
// (a symbolic link to it, a link on the way to it, "..", another letter case
// or separator that the names resolve through), so its path text says nothing
// about which directory it is: directories are compared by identity, the
// device and inode of what the names lead to.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>
#include <utility>

namespace tarsel::fs {

// True when `a` and `b` both name an existing directory and it is the same
// one. Names resolve as every name does here (letter case, "\" or "/"), and
// links are followed. False when either is missing or not a directory.
bool SameDirectory(std::string_view a, std::string_view b);
// True when `a` and `b` both name an existing entry of any kind and it is the
// same one (two names of one file: letter case, separators, links).
bool SameEntry(std::string_view a, std::string_view b);

// What tells entries apart: the device and inode of an existing one.
using EntryIdentity = std::pair<dev_t, ino_t>;
// The identity of what `name` leads to (links followed); nothing when it does
// not exist.
std::optional<EntryIdentity> IdentityOf(std::string_view name);

}  // namespace tarsel::fs
