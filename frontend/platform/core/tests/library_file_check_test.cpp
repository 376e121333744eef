// Libraries cut short are refused before the loader maps them. Each binding
// runs in a child process: a library that slipped through would kill the
// child with SIGBUS, which fails the case instead of the whole test program.
#include <elf.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "entry_point.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;

struct Library {
  const char* name;
  const char* entry;
};
// The libraries the front-end binds, each with one of its entry points.
constexpr Library kLibraries[] = {{"korvex", "korvexdll"}, {"lexnum", "float8_vector_dll"}};

struct ChildBinding {
  bool exited = false;  // false: killed by a signal
  bool bound = false;
  std::string reason;
  int signal = 0;
};

// Binds `entry` of lib<library>.so from `directory` in a child process.
ChildBinding BindInChild(const std::string& directory, const char* library, const char* entry) {
  int pipe_ends[2];
  EXPECT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    SetLibraryDirectory(directory);
    EntryPoint<void()> point(library, entry);
    BindingFailure failure;
    const bool bound = point.Bind(&failure);
    const std::string& reason = failure.reason;
    const ssize_t written = write(pipe_ends[1], reason.data(), reason.size());
    _exit(bound ? 0 : written == static_cast<ssize_t>(reason.size()) ? 1 : 2);
  }
  close(pipe_ends[1]);
  std::string reason;
  char buffer[512];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    reason.append(buffer, static_cast<size_t>(n));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ChildBinding result;
  result.exited = WIFEXITED(status);
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.bound = result.exited && WEXITSTATUS(status) == 0;
  result.reason = reason;
  return result;
}

class IncompleteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarsel-cut-lib.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { stdfs::remove_all(dir_); }
  // A copy of the built library in dir_, cut to `size` bytes.
  void CopyCut(const std::string& file, uintmax_t size) {
    const std::string copy = dir_ + "/" + file;
    stdfs::copy_file(LibraryDirectory() + "/" + file, copy,
                     stdfs::copy_options::overwrite_existing);
    stdfs::resize_file(copy, size);
  }
  std::string dir_;
};

// A library file as bytes, read and changed through its ELF headers.
class LibraryImage {
 public:
  explicit LibraryImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteTo(const std::string& path) const {
    std::ofstream(path, std::ios::binary).write(bytes_.data(), static_cast<long>(bytes_.size()));
  }
  uint64_t Size() const { return bytes_.size(); }
  void Resize(uint64_t size) { bytes_.resize(size); }

  Elf64_Ehdr Header() const { return At<Elf64_Ehdr>(0); }
  // Without a section header table, as sstrip leaves a library: the loader
  // does not need one.
  void DropSectionHeaders() {
    Elf64_Ehdr header = Header();
    header.e_shoff = 0;
    header.e_shnum = 0;
    header.e_shstrndx = 0;
    Put(0, header);
  }
  // Where the section header table ends; 0 without one.
  uint64_t SectionTableEnd() const {
    const Elf64_Ehdr header = Header();
    return header.e_shoff == 0 ? 0 : header.e_shoff + uint64_t{header.e_shnum} * header.e_shentsize;
  }

  // The offsets of the program headers of the loadable segments.
  std::vector<uint64_t> LoadableSegments() const {
    const Elf64_Ehdr header = Header();
    std::vector<uint64_t> offsets;
    for (uint64_t i = 0; i < header.e_phnum; ++i) {
      const uint64_t offset = header.e_phoff + i * sizeof(Elf64_Phdr);
      if (At<Elf64_Phdr>(offset).p_type == PT_LOAD)
        offsets.push_back(offset);
    }
    return offsets;
  }
  // The end of the loadable segments' bytes in the file.
  uint64_t SegmentsEnd() const {
    uint64_t end = 0;
    for (const uint64_t offset : LoadableSegments()) {
      const Elf64_Phdr segment = At<Elf64_Phdr>(offset);
      end = std::max(end, segment.p_offset + segment.p_filesz);
    }
    return end;
  }
  // The last loadable segment says it holds `size` bytes of the file (and at
  // least as many in memory).
  void SetLastSegmentFileSize(uint64_t size) {
    const uint64_t offset = LoadableSegments().back();
    Elf64_Phdr segment = At<Elf64_Phdr>(offset);
    segment.p_filesz = size;
    segment.p_memsz = std::max(segment.p_memsz, size);
    Put(offset, segment);
  }
  Elf64_Phdr LastSegment() const { return At<Elf64_Phdr>(LoadableSegments().back()); }

 private:
  template <typename T>
  T At(uint64_t offset) const {
    T value{};
    EXPECT_LE(offset + sizeof value, bytes_.size());
    if (offset + sizeof value <= bytes_.size())
      std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
  }
  template <typename T>
  void Put(uint64_t offset, const T& value) {
    ASSERT_LE(offset + sizeof value, bytes_.size());
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
  }

  std::string bytes_;
};

TEST_F(IncompleteLibraryTest, ACopyCutShortIsRefusedWithTheReason) {
  for (const Library& library : kLibraries) {
    const std::string file = std::string("lib") + library.name + ".so";
    const uintmax_t full = stdfs::file_size(LibraryDirectory() + "/" + file);
    // In the ELF header, in the program headers, in the first segments, half
    // way, and one byte short (only the section headers at the end lost).
    for (const uintmax_t size :
         {uintmax_t{20}, uintmax_t{100}, uintmax_t{5000}, full / 2, full - 1}) {
      CopyCut(file, size);
      const ChildBinding child = BindInChild(dir_, library.name, library.entry);
      const std::string trace = file + " cut to " + std::to_string(size);
      ASSERT_TRUE(child.exited) << trace << ": killed by signal " << child.signal;
      EXPECT_FALSE(child.bound) << trace;
      const std::string start = dir_ + "/" + file + ": the file is incomplete: it holds " +
                                std::to_string(size) + " bytes where its headers need ";
      EXPECT_EQ(child.reason.substr(0, start.size()), start) << trace << ": " << child.reason;
      if (size == full - 1) {
        EXPECT_EQ(child.reason, start + std::to_string(full) + ".");
      }
    }
    // The whole file binds.
    CopyCut(file, full);
    const ChildBinding child = BindInChild(dir_, library.name, library.entry);
    EXPECT_TRUE(child.bound) << file << ": " << child.reason;
  }
}

// A loadable segment that runs past the end of the file is refused even where
// every other table of the file is whole: a library without section headers
// cut short, or one whose segment says more than the file holds. Without the
// refusal the loader maps such a file, and the first touch of the missing
// pages kills the process.
TEST_F(IncompleteLibraryTest, ASegmentThatRunsPastTheEndOfTheFileIsRefused) {
  struct Spoil {
    const char* what;
    // Changes the image; returns the bytes its segments then need.
    std::function<uint64_t(LibraryImage&)> apply;
  };
  const auto stripped_and_cut = [](uint64_t short_by) {
    return [short_by](LibraryImage& image) {
      image.DropSectionHeaders();
      const uint64_t end = image.SegmentsEnd();
      image.Resize(end - short_by);
      return end;
    };
  };
  const Spoil spoils[] = {
      {"without section headers, one byte short", stripped_and_cut(1)},
      {"without section headers, 5000 bytes short", stripped_and_cut(5000)},
      {"section headers kept, the last segment a page past the end",
       [](LibraryImage& image) {
         const uint64_t end = image.Size() + 4096;
         image.SetLastSegmentFileSize(end - image.LastSegment().p_offset);
         return end;
       }},
  };
  for (const Library& library : kLibraries) {
    const std::string file = std::string("lib") + library.name + ".so";
    const std::string copy = dir_ + "/" + file;
    // The library without its section headers and what follows its segments
    // still binds: only what is cut from its segments is missing below.
    LibraryImage whole(LibraryDirectory() + "/" + file);
    whole.DropSectionHeaders();
    whole.Resize(whole.SegmentsEnd());
    whole.WriteTo(copy);
    const ChildBinding stripped = BindInChild(dir_, library.name, library.entry);
    EXPECT_TRUE(stripped.bound) << file << " without section headers: " << stripped.reason;
    for (const Spoil& spoil : spoils) {
      const std::string trace = file + " " + spoil.what;
      LibraryImage image(LibraryDirectory() + "/" + file);
      const uint64_t needed = spoil.apply(image);
      ASSERT_GT(needed, image.Size()) << trace;
      ASSERT_LE(image.SectionTableEnd(), image.Size()) << trace;
      image.WriteTo(copy);
      const ChildBinding child = BindInChild(dir_, library.name, library.entry);
      ASSERT_TRUE(child.exited) << trace << ": killed by signal " << child.signal;
      EXPECT_FALSE(child.bound) << trace;
      EXPECT_EQ(child.reason, copy + ": the file is incomplete: it holds " +
                                  std::to_string(image.Size()) + " bytes where its headers need " +
                                  std::to_string(needed) + ".")
          << trace;
    }
  }
}

// Files that are no ELF library at all are left to the loader, which refuses
// them safely and says why in its own words.
TEST_F(IncompleteLibraryTest, FilesThatAreNoLibraryAreLeftToTheLoader) {
  for (const char* text : {"", "text",
                           "\x7f"
                           "ELF"}) {
    const std::string copy = dir_ + "/liblexnum.so";
    FILE* out = fopen(copy.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    fputs(text, out);
    fclose(out);
    const ChildBinding child = BindInChild(dir_, "lexnum", "float8_vector_dll");
    ASSERT_TRUE(child.exited) << text;
    EXPECT_FALSE(child.bound) << text;
    EXPECT_EQ(child.reason.find("incomplete"), std::string::npos) << child.reason;
    EXPECT_FALSE(child.reason.empty());
  }
}

}  // namespace
}  // namespace tarsel
