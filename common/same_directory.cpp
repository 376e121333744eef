/*
 * Compares names by the device and inode of what they lead to, after resolving them as every name
 * here is; a missing name never matches, not even another missing one.
 */
#include "same_directory.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>

#include "winfs.h"

namespace tarsel::fs {
namespace {

std::optional<EntryIdentity> IdentityOf(std::string_view name, bool directory) {
  const std::optional<std::string> path = ResolveExisting(name);
  if (!path)
    return std::nullopt;
  struct stat info {};
  // stat follows links, so a link to a directory passes the directory check.
  if (stat(path->c_str(), &info) != 0 || (directory && !S_ISDIR(info.st_mode)))
    return std::nullopt;
  return EntryIdentity{info.st_dev, info.st_ino};
}

}  // namespace

std::optional<EntryIdentity> IdentityOf(std::string_view name) {
  return IdentityOf(name, false);
}

bool SameDirectory(std::string_view a, std::string_view b) {
  const std::optional<EntryIdentity> first = IdentityOf(a, true);
  return first.has_value() && first == IdentityOf(b, true);
}

bool SameEntry(std::string_view a, std::string_view b) {
  const std::optional<EntryIdentity> first = IdentityOf(a);
  return first.has_value() && first == IdentityOf(b);
}

}  // namespace tarsel::fs
