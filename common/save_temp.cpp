// Locked temporary files and the removal of stale ones.
#include "save_temp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>

#include "safe_save.h"
#include "same_directory.h"
#include "winfs.h"

namespace tarsel::fs {
namespace {

constexpr std::string_view kTempPrefix = ".tarsel-save-";
constexpr std::size_t kRandomPart = 6;  // mkostemp's XXXXXX
// A temporary file the cleaner took away between its creation and the lock
// is made again; more than a few such losses in a row do not happen.
constexpr int kCreateAttempts = 8;

bool IsTempName(std::string_view name) {
  return name.size() == kTempPrefix.size() + kRandomPart && name.starts_with(kTempPrefix);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Still the file that `path` names: not taken away by another instance's
// cleaner between mkostemp and flock.
bool StillNamed(int fd, const char* path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path, &named) == 0 && SameFile(opened, named);
}

// Removes `name` of `dir_fd` when it is a regular file that no save holds.
void RemoveIfStale(int dir_fd, const char* name) {
  const int fd = ::openat(dir_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(dir_fd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
    ::unlinkat(dir_fd, name, 0);
  ::close(fd);
}

}  // namespace

namespace detail {

LockedTemp CreateLockedTemp(const std::string& dir) {
  LockedTemp temp;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string path = dir + std::string(kTempPrefix) + std::string(kRandomPart, 'X');
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
      temp.error = errno;
      return temp;
    }
    // The lock lives on a second descriptor of the same open file, so the
    // write descriptor can be closed (and its close checked) before the
    // rename while the file stays locked.
    if (::flock(fd, LOCK_EX) != 0) {
      temp.error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return temp;
    }
    if (!StillNamed(fd, path.c_str())) {
      ::close(fd);
      continue;
    }
    temp.lock_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (temp.lock_fd < 0) {
      temp.error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return temp;
    }
    temp.fd = fd;
    temp.path = std::move(path);
    return temp;
  }
  temp.error = EAGAIN;
  return temp;
}

void ReleaseTemp(LockedTemp& temp) {
  if (temp.lock_fd >= 0)
    ::close(temp.lock_fd);
  temp.lock_fd = -1;
}

}  // namespace detail

namespace {

long scans = 0;
// The folders looked through while a StaleSavesSweptOnce lives; nothing when
// none does.
std::optional<std::set<EntryIdentity>> swept;

// True when `path` (a resolved folder) was looked through already in this
// command; records it otherwise.
bool SweptAlready(const std::string& path) {
  if (!swept)
    return false;
  const std::optional<EntryIdentity> identity = IdentityOf(path);
  return identity && !swept->insert(*identity).second;
}

void Sweep(const std::string& path) {
  ++scans;
  DIR* listing = ::opendir(path.c_str());
  if (listing == nullptr)
    return;
  const int dir_fd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (IsTempName(entry->d_name))
      RemoveIfStale(dir_fd, entry->d_name);
  }
  ::closedir(listing);
}

}  // namespace

namespace detail {

void RemoveStaleSavesOnce(std::string_view dir) {
  const std::optional<std::string> path = ResolveExisting(dir);
  if (path && !SweptAlready(*path))
    Sweep(*path);
}

long StaleSaveScans() {
  return scans;
}

}  // namespace detail

StaleSavesSweptOnce::StaleSavesSweptOnce() : outermost_(!swept) {
  if (outermost_)
    swept.emplace();
}

StaleSavesSweptOnce::~StaleSavesSweptOnce() {
  if (outermost_)
    swept.reset();
}

void RemoveStaleSaves(std::string_view dir) {
  const std::optional<std::string> path = ResolveExisting(dir);
  if (!path)
    return;
  SweptAlready(*path);  // recorded: the command's saves need not look again
  Sweep(*path);
}

}  // namespace tarsel::fs
