// Libraries cut short are refused before the loader maps them. Each binding
// runs in a child process: a library that slipped through would kill the
// child with SIGBUS, which fails the case instead of the whole test program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "entry_point.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;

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

TEST_F(IncompleteLibraryTest, ACopyCutShortIsRefusedWithTheReason) {
  struct Library {
    const char* name;
    const char* entry;
  };
  for (const Library& library :
       {Library{"korvex", "korvexdll"}, Library{"lexnum", "float8_vector_dll"}}) {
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
