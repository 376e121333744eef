#include "same_directory.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>

#include "winfs.h"

namespace tarsel::fs {
namespace {

using Identity = std::pair<dev_t, ino_t>;

std::optional<Identity> IdentityOf(std::string_view name, bool directory) {
  const std::optional<std::string> path = ResolveExisting(name);
  if (!path)
    return std::nullopt;
  struct stat info {};
  if (stat(path->c_str(), &info) != 0 || (directory && !S_ISDIR(info.st_mode)))
    return std::nullopt;
  return Identity{info.st_dev, info.st_ino};
}

}  // namespace

bool SameDirectory(std::string_view a, std::string_view b) {
  const std::optional<Identity> first = IdentityOf(a, true);
  return first.has_value() && first == IdentityOf(b, true);
}

bool SameEntry(std::string_view a, std::string_view b) {
  const std::optional<Identity> first = IdentityOf(a, false);
  return first.has_value() && first == IdentityOf(b, false);
}

}  // namespace tarsel::fs
