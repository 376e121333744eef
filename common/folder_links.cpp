#include "folder_links.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "same_directory.h"

namespace tarsel::fs {
namespace {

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
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
      return "a link to nothing";
    return std::string("a link that cannot be followed: ") + std::strerror(errno);
  }
  if (!SameDirectory(FolderOf(resolved), FolderOf(path)))
    return "a link to a file outside its folder";
  return std::nullopt;
}

}  // namespace tarsel::fs
