#include "safe_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace stdfs = std::filesystem;

std::string ReadAll(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const stdfs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class SafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarsel-safe-save-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { stdfs::remove_all(dir_); }
  // Nothing but the named entries: no temporary file is left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  stdfs::path dir_;
};

TEST_F(SafeSaveTest, CreatesAndReplacesWholeFiles) {
  const stdfs::path file = dir_ / "a.mi";
  ASSERT_TRUE(tarsel::fs::SaveFileSafely(file.string(), "first\r\n"));
  EXPECT_EQ(ReadAll(file), "first\r\n");
  ASSERT_TRUE(tarsel::fs::SaveFileSafely(file.string(), "2"));
  EXPECT_EQ(ReadAll(file), "2");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.mi"});
}

TEST_F(SafeSaveTest, ReplacesUnderTheExistingLetterCase) {
  WriteAll(dir_ / "Qubits.DAT", "4\r\n");
  ASSERT_TRUE(tarsel::fs::SaveFileSafely((dir_ / "qubits.dat").string(), "6\r\n"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"Qubits.DAT"});
  EXPECT_EQ(ReadAll(dir_ / "Qubits.DAT"), "6\r\n");
}

// Twins that differ only in case are one name: after the save it means the
// new contents whichever spelling is asked for.
TEST_F(SafeSaveTest, ReplacingANameLeavesNoOldSpellingBehind) {
  WriteAll(dir_ / "walk.mi", "old lower");
  WriteAll(dir_ / "WALK.MI", "old upper");
  stdfs::create_directory(dir_ / "Walk.Mi");  // a directory is never removed
  ASSERT_TRUE(tarsel::fs::SaveFileSafely((dir_ / "walk.MI").string(), "new"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"WALK.MI", "Walk.Mi"}));
  EXPECT_EQ(ReadAll(dir_ / "WALK.MI"), "new");
}

TEST_F(SafeSaveTest, KeepsTheFileModeOfTheReplacedFile) {
  const stdfs::path file = dir_ / "p.tsp";
  WriteAll(file, "old");
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(tarsel::fs::SaveFileSafely(file.string(), "new"));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(SafeSaveTest, FailuresKeepThePreviousFileAndSayWhy) {
  // A directory in the way of the target: the rename fails.
  stdfs::create_directory(dir_ / "blocked.mi");
  const tarsel::fs::SaveResult blocked =
      tarsel::fs::SaveFileSafely((dir_ / "blocked.mi").string(), "x");
  EXPECT_FALSE(blocked);
  EXPECT_NE(blocked.error.find("blocked.mi"), std::string::npos);
  EXPECT_TRUE(stdfs::is_directory(dir_ / "blocked.mi"));

  // A directory that does not exist: nothing can be created.
  EXPECT_FALSE(tarsel::fs::SaveFileSafely((dir_ / "missing" / "x.mi").string(), "x"));
  EXPECT_FALSE(tarsel::fs::SaveFileSafely("", "x"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"blocked.mi"});
}

// A write that fails half way, as on a full disk: the file-size limit makes
// every write past 16 bytes fail (EFBIG) in a child process, so the limit
// does not reach the rest of the tests.
TEST_F(SafeSaveTest, AWriteThatFailsHalfWayKeepsTheOldBytes) {
  const stdfs::path file = dir_ / "set.mi";
  WriteAll(file, "old contents");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
      ::_exit(2);
    const tarsel::fs::SaveResult result =
        tarsel::fs::SaveFileSafely(file.string(), std::string(4096, 'n'));
    ::_exit(result ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save should have reported its failure";
  EXPECT_EQ(ReadAll(file), "old contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"set.mi"});
}

}  // namespace
