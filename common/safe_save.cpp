// Temporary file, checked writes, rename over the target, directory sync.
#include "safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "folder_links.h"
#include "save_temp.h"
#include "winfs.h"
#include "winfs_detail.h"

namespace tarsel::fs {
namespace {

// As the kernel follows nested links.
constexpr int kMaxLinks = 40;

std::string DirectoryPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

SaveResult Failure(const std::string& what, int error_number) {
  return SaveResult{false, what + ": " + std::strerror(error_number)};
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file a save of `path` must replace: `path` itself, or, through every
// symbolic link on the way, the file the last link names (which need not
// exist yet). Empty, with errno set, when the links cannot be followed.
std::string FollowLinks(std::string path) {
  for (int depth = 0; depth <= kMaxLinks; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return path;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length < 0)
      return {};
    if (static_cast<std::size_t>(length) == sizeof target) {
      errno = ENAMETOOLONG;
      return {};
    }
    const std::string next(target, static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : DirectoryPart(path) + next;
  }
  errno = ELOOP;
  return {};
}

// Nothing when the target may be replaced, else why not. A missing target
// may be created, and so may a link that the save replaces. A named pipe, a
// device or a socket is no file that was read: the rename would put the
// saved file in its place.
std::string WriteProtection(const std::string& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0)
    return {};
  if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ||
      S_ISSOCK(info.st_mode))
    return "not a regular file";
  if (!S_ISREG(info.st_mode))
    return {};
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return "the file is write-protected";
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM || errno == EROFS))
    return errno == EROFS ? std::strerror(errno) : "the file is write-protected";
  return {};
}

// The mode a replaced file keeps; a new file (or one that replaces a link)
// gets the usual 0666 & ~umask.
mode_t ModeFor(const std::string& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes the rename itself durable, as far as the directory allows. It runs
// after the rename, when the new version is already in place: a directory
// that cannot be opened or synced (no read permission, a file system that
// keeps no such state) cannot undo that, so the save stands.
void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

// Writes the temporary file whole and renames it over `target`.
SaveResult WriteAndReplace(detail::LockedTemp& temp, const std::string& target,
                           std::string_view contents) {
  const auto abandon = [&](const std::string& what) {
    const int saved = errno;
    ::unlink(temp.path.c_str());
    return Failure(what, saved);
  };
  if (!WriteAll(temp.fd, contents) || ::fchmod(temp.fd, ModeFor(target)) != 0 ||
      ::fsync(temp.fd) != 0) {
    const int saved = errno;
    ::close(temp.fd);
    errno = saved;
    return abandon("cannot write " + target);
  }
  if (::close(temp.fd) != 0)
    return abandon("cannot write " + target);
  if (::rename(temp.path.c_str(), target.c_str()) != 0)
    return abandon("cannot replace " + target);
  SyncDirectory(DirectoryPart(target));
  return SaveResult{true, {}};
}

}  // namespace

SaveResult SaveFileSafely(std::string_view name, std::string_view contents, Spelling spelling,
                          Links links) {
  if (!detail::IsUsableName(name))
    return SaveResult{false, "invalid file name"};
  const std::string named = ResolveForWrite(name, spelling);
  if (links == Links::kInFolder) {
    if (const std::optional<std::string> why = LinkLeavingFolder(named))
      return SaveResult{false, "cannot replace " + named + ": " + *why};
  }
  const std::string target = links == Links::kReplace ? named : FollowLinks(named);
  if (target.empty())
    return Failure("cannot follow the link " + named, errno);
  const std::string protection = WriteProtection(target);
  if (!protection.empty())
    return SaveResult{false, "cannot replace " + target + ": " + protection};
  const std::string dir = DirectoryPart(target);
  detail::RemoveStaleSavesOnce(dir);
  detail::LockedTemp temp = detail::CreateLockedTemp(dir);
  if (temp.path.empty())
    return Failure("cannot create a temporary file in " + dir, temp.error);
  const SaveResult result = WriteAndReplace(temp, target, contents);
  detail::ReleaseTemp(temp);
  return result;
}

std::string SaveTarget(std::string_view name, Spelling spelling) {
  return FollowLinks(ResolveForWrite(name, spelling));
}

}  // namespace tarsel::fs
