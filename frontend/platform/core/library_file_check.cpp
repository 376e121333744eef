#include "library_file_check.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tarsel {
namespace {

// The end of `count` entries of `size` bytes from `offset`; the largest value
// when that does not fit, which no file reaches.
uint64_t TableEnd(uint64_t offset, uint64_t count, uint64_t size) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  if (size != 0 && count > kMax / size)
    return kMax;
  const uint64_t length = count * size;
  return offset > kMax - length ? kMax : offset + length;
}

bool ReadAt(int fd, void* buffer, size_t size, uint64_t offset) {
  if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
    return false;
  return pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

bool IsElf64LittleEndian(const unsigned char* ident) {
  return std::memcmp(ident, ELFMAG, SELFMAG) == 0 && ident[EI_CLASS] == ELFCLASS64 &&
         ident[EI_DATA] == ELFDATA2LSB;
}

// The bytes the file must hold for its section header table; an extended
// section count (e_shnum 0) still has entry 0 in the table.
uint64_t SectionTableEnd(const Elf64_Ehdr& header) {
  if (header.e_shoff == 0)
    return 0;
  const uint64_t count = header.e_shnum == 0 ? 1 : header.e_shnum;
  return TableEnd(header.e_shoff, count, header.e_shentsize);
}

// The bytes the file must hold for its headers and loadable segments, as far
// as they can be read; 0 when the program headers are not of the size this
// reader knows (the loader refuses such a file itself).
uint64_t BytesNeeded(int fd, const Elf64_Ehdr& header, uint64_t file_size) {
  uint64_t needed = std::max<uint64_t>(sizeof header, SectionTableEnd(header));
  if (header.e_phnum == 0)
    return needed;
  if (header.e_phentsize != sizeof(Elf64_Phdr))
    return 0;
  const uint64_t table_end = TableEnd(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr));
  needed = std::max(needed, table_end);
  if (table_end > file_size)
    return needed;
  for (uint64_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    if (!ReadAt(fd, &segment, sizeof segment, header.e_phoff + i * sizeof segment))
      return needed;
    if (segment.p_type == PT_LOAD)
      needed = std::max(needed, TableEnd(segment.p_offset, 1, segment.p_filesz));
  }
  return needed;
}

std::string Incomplete(const std::string& path, uint64_t size, uint64_t needed) {
  return path + ": the file is incomplete: it holds " + std::to_string(size) +
         " bytes where its headers need " + std::to_string(needed) + ".";
}

}  // namespace

std::string IncompleteLibraryReason(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return {};
  std::string reason;
  struct stat info {};
  unsigned char ident[EI_NIDENT] = {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadAt(fd, ident, sizeof ident, 0) &&
      IsElf64LittleEndian(ident)) {
    const auto size = static_cast<uint64_t>(info.st_size);
    Elf64_Ehdr header{};
    const uint64_t needed =
        ReadAt(fd, &header, sizeof header, 0) ? BytesNeeded(fd, header, size) : sizeof header;
    if (needed > size)
      reason = Incomplete(path, size, needed);
  }
  close(fd);
  return reason;
}

}  // namespace tarsel
