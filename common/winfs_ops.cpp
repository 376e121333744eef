// File operations through the name resolution.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "winfs.h"
#include "winfs_detail.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

enum class EntryKind { kFile, kDirectory };

char UpperCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The order of a Windows (NTFS) directory listing: names compared in upper
// case, byte by byte; names equal but for case in byte order.
bool ListedBefore(const std::string& a, const std::string& b) {
  const auto upper_less = [](char x, char y) {
    return static_cast<unsigned char>(UpperCase(x)) < static_cast<unsigned char>(UpperCase(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), upper_less)) {
    return true;
  }
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), upper_less)) {
    return false;
  }
  return a < b;
}

std::vector<std::string> ListEntries(std::string_view dir, EntryKind kind,
                                     std::string_view suffix) {
  std::vector<std::string> names;
  const std::optional<std::string> path = ResolveExisting(dir);
  if (!path) {
    return names;
  }
  std::error_code error;
  stdfs::directory_iterator it(*path, error);
  for (; !error && it != stdfs::directory_iterator(); it.increment(error)) {
    std::error_code kind_error;
    const bool wanted =
        kind == EntryKind::kFile ? it->is_regular_file(kind_error) : it->is_directory(kind_error);
    std::string name = it->path().filename().string();
    if (wanted && !kind_error && detail::EndsWithFolded(name, suffix)) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end(), ListedBefore);
  return names;
}

bool IsWriteMode(const char* mode) {
  return mode[0] == 'w' || mode[0] == 'a';
}

}  // namespace

std::FILE* OpenFile(std::string_view name, const char* mode) {
  if (mode == nullptr || mode[0] == '\0') {
    return nullptr;
  }
  if (IsWriteMode(mode)) {
    if (name.empty() || name.find('\0') != std::string_view::npos) {
      return nullptr;
    }
    return std::fopen(ResolveForWrite(name).c_str(), mode);
  }
  const std::optional<std::string> path = ResolveExisting(name);
  return path ? std::fopen(path->c_str(), mode) : nullptr;
}

std::vector<std::string> ListFiles(std::string_view dir, std::string_view suffix) {
  return ListEntries(dir, EntryKind::kFile, suffix);
}

std::vector<std::string> ListDirectories(std::string_view dir) {
  return ListEntries(dir, EntryKind::kDirectory, "");
}

bool CopyFile(std::string_view from, std::string_view to) {
  if (!FileExists(from) || to.empty() || to.find('\0') != std::string_view::npos) {
    return false;
  }
  std::error_code error;
  return stdfs::copy_file(*ResolveExisting(from), ResolveForWrite(to),
                          stdfs::copy_options::overwrite_existing, error) &&
         !error;
}

bool DeleteFile(std::string_view name) {
  if (!FileExists(name)) {
    return false;
  }
  std::error_code error;
  return stdfs::remove(*ResolveExisting(name), error) && !error;
}

bool CreateDirectory(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    return false;
  }
  std::error_code error;
  return stdfs::create_directory(ResolveForWrite(name), error) && !error;
}

bool SetCurrentDirectory(std::string_view name) {
  if (!DirectoryExists(name)) {
    return false;
  }
  std::error_code error;
  stdfs::current_path(*ResolveExisting(name), error);
  return !error;
}

std::string CurrentDirectory() {
  std::error_code error;
  const stdfs::path current = stdfs::current_path(error);
  return error ? std::string() : current.string();
}

}  // namespace tarsel::fs
