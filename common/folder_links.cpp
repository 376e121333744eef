/*
 * Finds names in a folder that lead elsewhere or share a file. LinkLeavingFolder reports a
 * symbolic link that resolves to nothing or into another folder, MayShareItsFile tells whether a
 * path is a link or a regular file with several hard links, and SecondNames groups names by device
 * and inode.
 */
#include "folder_links.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "same_directory.h"

namespace tarsel::fs {
namespace {

// For example, "a/b" gives "a", "/x" gives "/" and "x" gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> LinkLeavingFolder(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
    return std::nullopt;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) {
    // These errors mean a dangling link; any other failure is reported with its error text.
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
      return "a link to nothing";
    return std::string("a link that cannot be followed: ") + std::strerror(errno);
  }
  if (!SameDirectory(FolderOf(resolved), FolderOf(path)))
    return "a link to a file outside its folder";
  return std::nullopt;
}

bool MayShareItsFile(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0)
    return false;
  return S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink > 1);
}

std::vector<SecondName> SecondNames(const std::string& dir, const std::vector<std::string>& names) {
  struct Holder {
    std::string name;
    bool link = false;
  };
  // The names of each file in listing order; the holder is chosen on the way.
  std::map<EntryIdentity, Holder> holders;
  std::vector<std::pair<std::string, EntryIdentity>> named;
  for (const std::string& name : names) {
    const std::string path = dir + name;
    struct stat own {};
    struct stat file {};
    // A name that fails lstat or stat, such as a dangling link, is skipped and never reported.
    if (::lstat(path.c_str(), &own) != 0 || ::stat(path.c_str(), &file) != 0)
      continue;
    const EntryIdentity identity{file.st_dev, file.st_ino};
    const bool link = S_ISLNK(own.st_mode);
    named.emplace_back(name, identity);
    const auto [holder, first] = holders.try_emplace(identity, Holder{name, link});
    // A regular name takes the holder over from a link. Listing "l" (a link to "f"), then "f",
    // makes "f" the holder and reports "l".
    if (!first && holder->second.link && !link)
      holder->second = Holder{name, link};
  }
  std::vector<SecondName> seconds;
  for (const auto& [name, identity] : named) {
    const std::string& holder = holders.at(identity).name;
    if (holder != name)
      seconds.push_back({name, "a second name of " + holder});
  }
  return seconds;
}

}  // namespace tarsel::fs
