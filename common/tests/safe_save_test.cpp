#include "safe_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>

#include "save_fixture.h"
#include "save_temp.h"

namespace {

using tarsel::testing::ReadAll;
using tarsel::testing::SafeSaveTest;
using tarsel::testing::WriteAll;
namespace stdfs = std::filesystem;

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

// Files whose names differ only in case are each the user's own: a save
// replaces the one its name resolves to and leaves the others as they were.
TEST_F(SafeSaveTest, ASaveReplacesOneSpellingAndKeepsItsTwins) {
  using tarsel::fs::Spelling;
  struct Case {
    const char* name;
    Spelling spelling;
    const char* replaced;
  };
  const Case cases[] = {
      {"walk.mi", Spelling::kAnyCase, "walk.mi"},  // its own spelling first
      {"WALK.MI", Spelling::kAnyCase, "WALK.MI"},
      {"Walk.mi", Spelling::kAnyCase, "WALK.MI"},  // else the first in listing order
      {"Walk.mi", Spelling::kExact, "Walk.mi"},    // exactly: a file of its own
  };
  for (const Case& c : cases) {
    for (const auto& entry : stdfs::directory_iterator(dir_))
      stdfs::remove(entry.path());
    const std::map<std::string, std::string> before = {{"walk.mi", "old lower"},
                                                       {"WALK.MI", "old upper"}};
    for (const auto& [name, text] : before)
      WriteAll(dir_ / name, text);
    ASSERT_TRUE(tarsel::fs::SaveFileSafely((dir_ / c.name).string(), "new", c.spelling)) << c.name;
    std::map<std::string, std::string> want = before;
    want[c.replaced] = "new";
    std::map<std::string, std::string> have;
    for (const std::string& name : Entries())
      have[name] = ReadAll(dir_ / name);
    EXPECT_EQ(have, want) << c.name;
  }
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

// A named pipe is no file anybody saved or could read: a save, through a link
// or straight, never puts a file in its place.
TEST_F(SafeSaveTest, ANamedPipeIsNeverReplaced) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe.mi").c_str(), 0600), 0);
  stdfs::create_symlink("pipe.mi", dir_ / "link.mi");
  for (const char* name : {"pipe.mi", "link.mi"}) {
    SCOPED_TRACE(name);
    const tarsel::fs::SaveResult refused = tarsel::fs::SaveFileSafely((dir_ / name).string(), "x");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("not a regular file"), std::string::npos) << refused.error;
  }
  EXPECT_TRUE(stdfs::is_fifo(dir_ / "pipe.mi"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.mi", "pipe.mi"}));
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

namespace {

// A command's saves look through each folder once, however the folder is
// named; outside a command every save looks.
TEST_F(SafeSaveTest, StaleSavesAreLookedForOncePerFolderInACommand) {
  using namespace tarsel::fs;
  const std::string dir = dir_.string();
  std::filesystem::create_directory(dir + "/sub");
  std::filesystem::create_directory_symlink(dir + "/sub", dir + "/link");
  const auto scans_of = [&](const std::function<void()>& saves) {
    const long before = detail::StaleSaveScans();
    saves();
    return detail::StaleSaveScans() - before;
  };
  const auto three_saves = [&] {
    EXPECT_TRUE(SaveFileSafely(dir + "/sub/a", "a"));
    EXPECT_TRUE(SaveFileSafely(dir + "/link/b", "b"));
    EXPECT_TRUE(SaveFileSafely(dir + "/SUB/c", "c"));
  };
  EXPECT_EQ(scans_of(three_saves), 3);
  EXPECT_EQ(scans_of([&] {
              const StaleSavesSweptOnce command;
              const StaleSavesSweptOnce nested;
              three_saves();
              EXPECT_TRUE(SaveFileSafely(dir + "/d", "d"));  // another folder
            }),
            2);
  // A sweep asked for by name counts for the command's saves.
  EXPECT_EQ(scans_of([&] {
              const StaleSavesSweptOnce command;
              RemoveStaleSaves(dir + "/sub");
              three_saves();
            }),
            1);
}

}  // namespace
