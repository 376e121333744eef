// One resolution, one open, every read checked.
#include "read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "winfs.h"

namespace tarsel::fs {

std::optional<std::string> ReadWholeFile(std::string_view name, Spelling spelling) {
  const std::optional<std::string> path = ResolveExisting(name, spelling);
  if (!path) {
    return std::nullopt;
  }
  // Without O_NONBLOCK opening a named pipe would wait for a writer.
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return std::nullopt;
  }
  // Asked of the open file, not the name: what was resolved may have been
  // replaced meanwhile. A device or a pipe might never end.
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.emplace();
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        text->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        text.reset();
        break;
      }
    }
  }
  ::close(fd);
  return text;
}

}  // namespace tarsel::fs
