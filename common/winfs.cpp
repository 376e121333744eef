// Name resolution: finding the entry on disk that a Windows-style name means.
#include "winfs.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "winfs_detail.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

// The components of a name without empty ones and ".". A ".." takes away the
// component before it before anything is looked up, as Windows does: so
// "nosuchdir/../x.tsp" is x.tsp, and a symbolic link followed by ".." is
// never entered. The full name and the file opened therefore always agree.
// A ".." at the root stays there; at the start of a relative name it is kept
// and goes up from the current directory, whose path holds no links.
std::vector<std::string> SplitComponents(const std::string& name, bool absolute) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) {
      end = name.size();
    }
    std::string part = name.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(std::move(part));
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  return parts;
}

bool Exists(const stdfs::path& path) {
  std::error_code error;
  return stdfs::exists(path, error);
}

// A file to be written may be a link whose target is not made yet: the save
// goes through it.
bool IsLink(const stdfs::path& path) {
  std::error_code error;
  return stdfs::is_symlink(stdfs::symlink_status(path, error));
}

// Which entries a name can find: for reading, what exists; for writing the
// last component, also a link that names no file yet.
enum class Lookup { kRead, kWrite };

bool Found(const stdfs::path& path, Lookup lookup) {
  return Exists(path) || (lookup == Lookup::kWrite && IsLink(path));
}

// The entry of `dir` whose name equals `component` without regard to case;
// the first in sorted order when several do.
std::optional<std::string> FindFolded(const stdfs::path& dir, const std::string& component,
                                      Lookup lookup) {
  std::optional<std::string> found;
  for (std::string& name : detail::FoldedMatches(dir.string(), component)) {
    // For reading a dangling link matches no name: nothing exists behind it.
    if ((!found || name < *found) && Found(dir / name, lookup)) {
      found = std::move(name);
    }
  }
  return found;
}

std::string Join(bool absolute, const std::vector<std::string>& parts) {
  if (parts.empty()) {
    return absolute ? std::string("/") : std::string(".");
  }
  std::string path;
  for (const std::string& part : parts) {
    if (absolute || !path.empty()) {
      path.push_back('/');
    }
    path.append(part);
  }
  return path;
}

// Resolves the leading components that exist, in place; returns how many did.
// With kExact the last component is found only under its own spelling.
std::size_t ResolveLeading(bool absolute, std::vector<std::string>& parts, Spelling spelling,
                           Lookup lookup) {
  stdfs::path current = absolute ? stdfs::path("/") : stdfs::path(".");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const Lookup here = last ? lookup : Lookup::kRead;
    if (!Found(current / parts[i], here)) {
      const bool exact = spelling == Spelling::kExact && last;
      std::optional<std::string> folded =
          exact ? std::nullopt : FindFolded(current, parts[i], here);
      if (!folded) {
        return i;
      }
      parts[i] = std::move(*folded);
    }
    current /= parts[i];
  }
  return parts.size();
}

// Whether the system could name the entry at all: a name longer than a path
// may be, or with a component longer than a file name may be, names nothing.
// Such a name (a line of a damaged file) is not looked up one component at a time.
bool WithinSystemLimits(std::string_view normal) {
  if (normal.size() >= PATH_MAX) {
    return false;
  }
  std::size_t start = 0;
  while (start <= normal.size()) {
    std::size_t end = normal.find('/', start);
    if (end == std::string_view::npos) {
      end = normal.size();
    }
    if (end - start > NAME_MAX) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

namespace detail {

std::vector<std::string> FoldedMatches(const std::string& dir, std::string_view component) {
  std::vector<std::string> names;
  std::error_code error;
  stdfs::directory_iterator it(dir, error);
  for (; !error && it != stdfs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    if (EqualsFolded(name, component)) {
      names.push_back(std::move(name));
    }
  }
  return names;
}

bool IsUsableName(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos;
}

char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase(x) == FoldCase(y);
         });
}

bool EndsWithFolded(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() &&
         EqualsFolded(name.substr(name.size() - suffix.size()), suffix);
}

}  // namespace detail

std::string NormaliseSeparators(std::string_view name) {
  std::string result(name);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

std::optional<std::string> ResolveExisting(std::string_view name, Spelling spelling) {
  // A NUL cannot be part of a file name; the C library would cut it there.
  if (!detail::IsUsableName(name)) {
    return std::nullopt;
  }
  const std::string normal = NormaliseSeparators(name);
  if (!WithinSystemLimits(normal)) {
    return std::nullopt;
  }
  const bool absolute = normal.front() == '/';
  std::vector<std::string> parts = SplitComponents(normal, absolute);
  if (ResolveLeading(absolute, parts, spelling, Lookup::kRead) != parts.size()) {
    return std::nullopt;
  }
  return Join(absolute, parts);
}

std::string ResolveForWrite(std::string_view name, Spelling spelling) {
  if (!detail::IsUsableName(name)) {
    return std::string(name);
  }
  const std::string normal = NormaliseSeparators(name);
  const bool absolute = normal.front() == '/';
  std::vector<std::string> parts = SplitComponents(normal, absolute);
  ResolveLeading(absolute, parts, spelling, Lookup::kWrite);
  return Join(absolute, parts);
}

Spelling SpellingAmong(const std::vector<std::string>& names, std::string_view name) {
  const auto same = [&](const std::string& other) { return SameNameAnyCase(other, name); };
  return std::count_if(names.begin(), names.end(), same) > 1 ? Spelling::kExact
                                                             : Spelling::kAnyCase;
}

bool SameNameAnyCase(std::string_view a, std::string_view b) {
  return detail::EqualsFolded(a, b);
}

bool FileExists(std::string_view name) {
  const std::optional<std::string> path = ResolveExisting(name);
  std::error_code error;
  return path && stdfs::is_regular_file(*path, error);
}

bool DirectoryExists(std::string_view name) {
  const std::optional<std::string> path = ResolveExisting(name);
  std::error_code error;
  return path && stdfs::is_directory(*path, error);
}

std::optional<std::string> FullPathName(std::string_view name) {
  const std::optional<std::string> path = ResolveExisting(name);
  if (!path) {
    return std::nullopt;
  }
  std::error_code error;
  const stdfs::path absolute = stdfs::absolute(*path, error);
  if (error) {
    return std::nullopt;
  }
  std::string full = absolute.lexically_normal().string();
  if (full.size() > 1 && full.back() == '/') {
    full.pop_back();
  }
  return full;
}

}  // namespace tarsel::fs
