// File operations through the name resolution.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "folder_links.h"
#include "plain_name.h"
#include "read_file.h"
#include "safe_save.h"
#include "winfs.h"
#include "winfs_detail.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

enum class EntryKind { kFile, kDirectory, kLink };

bool IsKind(const stdfs::directory_entry& entry, EntryKind kind, std::error_code& error) {
  switch (kind) {
    case EntryKind::kFile:
      return entry.is_regular_file(error);
    case EntryKind::kDirectory:
      return entry.is_directory(error);
    case EntryKind::kLink:
      return entry.is_symlink(error);
  }
  return false;
}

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

std::vector<std::string> ListEntries(std::string_view dir, EntryKind kind, std::string_view suffix,
                                     Names which) {
  std::vector<std::string> names;
  const std::optional<std::string> path = ResolveExisting(dir);
  if (!path) {
    return names;
  }
  std::error_code error;
  stdfs::directory_iterator it(*path, error);
  for (; !error && it != stdfs::directory_iterator(); it.increment(error)) {
    std::error_code kind_error;
    const bool wanted = IsKind(*it, kind, kind_error);
    std::string name = it->path().filename().string();
    // Every caller joins a listed name to `dir`: a name the file layer would
    // read as a path (a "\" in it, made on another system) is left out, so
    // nothing reached through a listing acts outside `dir`.
    if (wanted && !kind_error && IsPlainName(name) && detail::EndsWithFolded(name, suffix) &&
        (which == Names::kAll || IsValidUtf8(name))) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end(), ListedBefore);
  return names;
}

bool IsWriteMode(const char* mode) {
  return mode[0] == 'w' || mode[0] == 'a';
}

// The directory part of a resolved path ("." for none) and its last component.
std::pair<std::string, std::string> SplitLast(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return {".", path};
  }
  return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

struct Removal {
  bool deleted = false;  // some spelling was removed
  bool failed = false;   // some spelling is a directory or could not be removed
  std::string why;       // of the first failure
};

// Removes the files of `dir` named `last` in any letter case, except the
// spelling `keep`; directories of that name are left and count as failed.
// A symbolic link is a name of the folder like a file: it is removed itself,
// whatever it leads to (a folder too), and nothing is looked up through it.
// A file that vanishes meanwhile is neither deleted nor failed.
Removal RemoveSpellings(const std::string& dir, const std::string& last, std::string_view keep) {
  Removal removal;
  const auto fail = [&removal](const std::string& why) {
    if (!removal.failed)
      removal.why = why;
    removal.failed = true;
  };
  for (const std::string& spelling : detail::FoldedMatches(dir, last)) {
    if (spelling == keep) {
      continue;
    }
    const stdfs::path path = stdfs::path(dir) / spelling;
    std::error_code error;
    if (stdfs::is_directory(stdfs::symlink_status(path, error))) {
      fail(std::strerror(EISDIR));
    } else if (stdfs::remove(path, error)) {
      removal.deleted = true;
    } else if (error) {
      fail(error.message());
    }
  }
  return removal;
}

// After `path` has been opened for writing: removes the other spellings of
// its name in its directory (not directories), so that the name means the
// new file alone, whichever spelling a later reader asks for.
void RemoveOtherSpellings(const std::string& path) {
  const auto [dir, last] = SplitLast(path);
  RemoveSpellings(dir, last, last);
}

// Byte length of the UTF-8 sequence starting at `lead`, 0 for a byte that
// cannot start one; the range of the second byte rules out overlong forms,
// surrogates and code points above U+10FFFF.
int SequenceLength(unsigned char lead, unsigned char* low, unsigned char* high) {
  *low = 0x80;
  *high = 0xBF;
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    *low = lead == 0xE0 ? 0xA0 : 0x80;
    *high = lead == 0xED ? 0x9F : 0xBF;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    *low = lead == 0xF0 ? 0x90 : 0x80;
    *high = lead == 0xF4 ? 0x8F : 0xBF;
    return 4;
  }
  return 0;
}

// The open(2) flags of an fopen mode; the file is never truncated here, so
// that nothing happens to an entry before it is known to be a regular file.
int OpenFlags(const char* mode) {
  const bool both = std::strchr(mode, '+') != nullptr;
  int flags = O_CLOEXEC | O_NONBLOCK;
  if (mode[0] == 'r')
    return flags | (both ? O_RDWR : O_RDONLY);
  flags |= O_CREAT | O_NOFOLLOW | (both ? O_RDWR : O_WRONLY);
  return mode[0] == 'a' ? flags | O_APPEND : flags;
}

// A file descriptor closed when it goes out of scope.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd& operator=(UniqueFd&&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  int get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Opens, for reading and without waiting on anything, the regular file that
// `path` itself holds: the bytes an append carries over into the name's new
// file. Nothing is read through a symbolic link, whose target may be any file
// the run can read, private ones too: for a link the result is an empty
// UniqueFd (no bytes to carry). Nothing when the name holds anything else or
// its file cannot be opened.
std::optional<UniqueFd> OpenOwnBytes(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (!fd && errno == ELOOP)
    return UniqueFd();
  struct stat opened {};
  if (!fd || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
    return std::nullopt;
  return fd;
}

// Copies everything from `from` to `to` in pieces, so that a file of any
// size needs no more memory than one buffer.
bool CopyAll(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got == 0)
      return true;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = ::write(to, buffer + put, static_cast<std::size_t>(got - put));
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        return false;
      put += n;
    }
  }
}

// The stream of a regular file opened with OpenFlags: O_NONBLOCK only kept
// the open from waiting, and is cleared for the file's reads and writes.
std::FILE* StreamOf(UniqueFd fd, const char* mode) {
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status == -1 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) == -1)
    return nullptr;
  std::FILE* file = ::fdopen(fd.get(), mode);
  if (file != nullptr)
    fd.Release();
  return file;
}

// Puts a new regular file of its own under the shared name `path`: the name
// itself is removed, never what a link there leads to (a folder neither), so
// the link's target and the other names of a hard-linked file keep their
// bytes. The new file starts empty, except for appending to a hard-linked
// file: those bytes are the name's own, and go on in the new file, so that a
// hard-link copy of the folder keeps what it holds while the run appends.
// When they cannot be copied the new file goes and the open fails (the bytes
// are still under the other name).
std::FILE* ReplaceSharedName(const std::string& path, const char* mode) {
  // Opened before the name goes; a link found at the name gives no bytes.
  const std::optional<UniqueFd> before =
      mode[0] == 'a' ? OpenOwnBytes(path) : std::make_optional<UniqueFd>();
  if (!before || ::unlink(path.c_str()) != 0)
    return nullptr;
  // O_EXCL: a name taken again meanwhile is not written through.
  UniqueFd fd(::open(path.c_str(), OpenFlags(mode) | O_EXCL, 0666));
  if (!fd)
    return nullptr;
  if (*before && !CopyAll(before->get(), fd.get())) {
    ::unlink(path.c_str());
    return nullptr;
  }
  return StreamOf(std::move(fd), mode);
}

// Opens `path` as fopen does with `mode`, but only a regular file: a named
// pipe, a device or a folder under the name fails the open at once (with
// O_NONBLOCK, the open of a pipe never waits for its other end). For writing
// the name must be the run's own: the engine writes its log and result files
// into a folder the user may share, where a symbolic link or a second hard
// link under an output name would have the run write a file elsewhere, or
// copy one into the folder; such a name is given a new file of its own
// (ReplaceSharedName), and the run goes on without touching the other file.
// A name of the run's own, the common case at every field step, costs no
// more than the open and an fstat.
std::FILE* OpenOwnFile(const std::string& path, const char* mode) {
  UniqueFd fd(::open(path.c_str(), OpenFlags(mode), 0666));
  // O_NOFOLLOW refuses a link at the name (ELOOP); lstat tells it from a
  // loop in a folder of the path.
  const bool link_refused = !fd && errno == ELOOP;
  if (IsWriteMode(mode) && link_refused && MayShareItsFile(path))
    return ReplaceSharedName(path, mode);
  struct stat info {};
  if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return nullptr;
  if (IsWriteMode(mode) && info.st_nlink != 1)
    return ReplaceSharedName(path, mode);
  if (mode[0] == 'w' && ::ftruncate(fd.get(), 0) != 0)
    return nullptr;
  return StreamOf(std::move(fd), mode);
}

}  // namespace

std::FILE* OpenFile(std::string_view name, const char* mode) {
  if (mode == nullptr || mode[0] == '\0') {
    return nullptr;
  }
  if (IsWriteMode(mode)) {
    if (!detail::IsUsableName(name)) {
      return nullptr;
    }
    const std::string path = ResolveForWrite(name);
    std::FILE* file = OpenOwnFile(path, mode);
    if (file != nullptr && mode[0] == 'w') {
      RemoveOtherSpellings(path);
    }
    return file;
  }
  const std::optional<std::string> path = ResolveExisting(name);
  return path ? OpenOwnFile(*path, mode) : nullptr;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    unsigned char low = 0;
    unsigned char high = 0;
    const int length = SequenceLength(static_cast<unsigned char>(text[i]), &low, &high);
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      return false;
    }
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
        return false;
      }
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

std::vector<std::string> ListFiles(std::string_view dir, std::string_view suffix, Names which) {
  return ListEntries(dir, EntryKind::kFile, suffix, which);
}

std::vector<std::string> ListLinks(std::string_view dir, std::string_view suffix) {
  return ListEntries(dir, EntryKind::kLink, suffix, Names::kAll);
}

std::vector<std::string> ListDirectories(std::string_view dir, Names which) {
  return ListEntries(dir, EntryKind::kDirectory, "", which);
}

SaveResult CopyFile(std::string_view from, std::string_view to, Spelling spelling) {
  std::string why;
  const std::optional<std::string> contents = ReadWholeFile(from, spelling, &why);
  if (!contents) {
    return SaveResult{false, "cannot read " + std::string(from) + ": " + why};
  }
  return SaveFileSafely(to, *contents, spelling);
}

DeleteResult DeleteAllSpellings(std::string_view name, std::string* why) {
  if (!detail::IsUsableName(name)) {
    return DeleteResult::kNotFound;
  }
  const auto [dir, last] = SplitLast(ResolveForWrite(name));
  Removal removal;
  if (last.empty() || last == "..") {
    removal = {false, true, "not a file"};  // the root or a parent: never a file
  } else {
    removal = RemoveSpellings(dir, last, {});
  }
  if (removal.failed) {
    if (why != nullptr) {
      *why = removal.why;
    }
    return DeleteResult::kFailed;
  }
  return removal.deleted ? DeleteResult::kDeleted : DeleteResult::kNotFound;
}

DeleteResult DeleteFile(std::string_view name, Spelling spelling, std::string* why) {
  // Resolved as for writing, so that a dangling link is found as an entry;
  // unlink never takes a directory, even one that took the file's place.
  if (!detail::IsUsableName(name))
    return DeleteResult::kNotFound;
  const std::string path = ResolveForWrite(name, spelling);
  if (::unlink(path.c_str()) == 0)
    return DeleteResult::kDeleted;
  const int error = errno;
  // A read-only file system refuses before it looks for the name: only a
  // name that is there is a file that stays.
  struct stat info {};
  if (error == ENOENT || ::lstat(path.c_str(), &info) != 0)
    return DeleteResult::kNotFound;
  if (why != nullptr)
    *why = std::strerror(error);
  return DeleteResult::kFailed;
}

bool CreateDirectory(std::string_view name) {
  if (!detail::IsUsableName(name)) {
    return false;
  }
  std::error_code error;
  return stdfs::create_directory(ResolveForWrite(name), error) && !error;
}

bool SetCurrentDirectory(std::string_view name) {
  const std::optional<std::string> path = ResolveExisting(name);
  if (!path) {
    return false;
  }
  // chdir itself refuses a file or an entry that vanished since the lookup.
  std::error_code error;
  stdfs::current_path(*path, error);
  return !error;
}

std::string CurrentDirectory() {
  std::error_code error;
  const stdfs::path current = stdfs::current_path(error);
  return error ? std::string() : current.string();
}

}  // namespace tarsel::fs
