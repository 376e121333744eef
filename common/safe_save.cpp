// Temporary file, checked writes, rename over the target.
#include "safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "winfs.h"
#include "winfs_detail.h"

namespace tarsel::fs {
namespace {

std::string DirectoryPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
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

// The mode a replaced file keeps; a new file gets the usual 0666 & ~umask.
mode_t ModeFor(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0)
    return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

SaveResult SaveFileSafely(std::string_view name, std::string_view contents) {
  if (!detail::IsUsableName(name))
    return SaveResult{false, "invalid file name"};
  const std::string target = ResolveForWrite(name);
  std::string temp = DirectoryPart(target) + ".tarsel-save-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return Failure("cannot create a temporary file in " + DirectoryPart(target), errno);

  const auto abandon = [&](const std::string& what) {
    const int saved = errno;
    ::unlink(temp.c_str());
    return Failure(what, saved);
  };
  if (!WriteAll(fd, contents)) {
    ::close(fd);
    return abandon("cannot write " + target);
  }
  if (::fchmod(fd, ModeFor(target)) != 0 || ::fsync(fd) != 0) {
    ::close(fd);
    return abandon("cannot write " + target);
  }
  if (::close(fd) != 0)
    return abandon("cannot write " + target);
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return abandon("cannot replace " + target);
  detail::RemoveOtherSpellings(target);
  return SaveResult{true, {}};
}

}  // namespace tarsel::fs
