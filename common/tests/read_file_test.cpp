// Whole-file reading: every kind of failure is a failure, never an empty file.
#include "read_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace stdfs = std::filesystem;

class ReadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarsel-read-file-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { stdfs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  stdfs::path dir_;
};

TEST_F(ReadFileTest, ReadsTheWholeFileUnderAnySpelling) {
  const std::string text = std::string(20000, 'a') + "\r\nend\0x";
  std::ofstream(dir_ / "Big.MI", std::ios::binary) << text;
  std::ofstream(dir_ / "empty.mi", std::ios::binary);
  EXPECT_EQ(tarsel::fs::ReadWholeFile(Path("big.mi")), text);
  EXPECT_EQ(tarsel::fs::ReadWholeFile(Path("EMPTY.MI")), std::string());
}

TEST_F(ReadFileTest, EveryReadThatFailsIsAFailure) {
  stdfs::create_directory(dir_ / "dir.mi");
  // /proc/self/mem looks like a regular file, but reading from its start
  // fails (EIO): a read that fails after the open succeeded.
  stdfs::create_symlink("/proc/self/mem", dir_ / "failing.mi");
  ASSERT_EQ(::mkfifo(Path("pipe.mi").c_str(), 0600), 0);
  stdfs::create_symlink("/dev/zero", dir_ / "device.mi");
  // Each failure says why, in words a message can show.
  const struct {
    const char* name;
    const char* why;
  } cases[] = {{"dir.mi", "Is a directory"},
               {"failing.mi", "Input/output error"},
               {"pipe.mi", "not a regular file"},
               {"device.mi", "not a regular file"},
               {"missing.mi", "No such file or directory"}};
  for (const auto& c : cases) {
    EXPECT_EQ(tarsel::fs::ReadWholeFile(Path(c.name)), std::nullopt) << c.name;
    std::string why;
    EXPECT_EQ(tarsel::fs::ReadWholeFile(Path(c.name), &why), std::nullopt) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
}

}  // namespace
