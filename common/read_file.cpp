// One resolution, one open, every read checked.
#include "read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "winfs.h"

namespace tarsel::fs {

namespace {

std::optional<std::string> Failed(std::string* why, int error_number) {
  if (why != nullptr)
    *why = std::strerror(error_number);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadWholeFile(std::string_view name, std::string* why) {
  return ReadWholeFile(name, Spelling::kAnyCase, why);
}

std::optional<std::string> ReadWholeFile(std::string_view name, Spelling spelling,
                                         std::string* why) {
  const std::optional<std::string> path = ResolveExisting(name, spelling);
  if (!path)
    return Failed(why, ENOENT);
  // Without O_NONBLOCK opening a named pipe would wait for a writer.
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return Failed(why, errno);
  // Asked of the open file, not the name: what was resolved may have been
  // replaced meanwhile. A device or a pipe might never end.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (why != nullptr)
      *why = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      const int error_number = errno;
      ::close(fd);
      return Failed(why, error_number);
    }
  }
  ::close(fd);
  return text;
}

}  // namespace tarsel::fs
