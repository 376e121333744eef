// What a save must not do: replace a file the user may not write, turn a
// symbolic link into a file, or leave its temporary files behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "machine_conditions.h"
#include "safe_save.h"
#include "save_fixture.h"

namespace {

using tarsel::fs::SaveFileSafely;
using tarsel::testing::ReadAll;
using tarsel::testing::WriteAll;
namespace stdfs = std::filesystem;

using SaveGuardTest = tarsel::testing::SafeSaveTest;

// Root is not stopped by permission bits, so the bits themselves decide: a
// file that nobody may write is write-protected for everyone.
TEST_F(SaveGuardTest, AWriteProtectedFileIsRefusedWithItsReason) {
  struct Case {
    mode_t mode;
    bool saved;
  };
  const Case cases[] = {{0444, false}, {0400, false}, {0440, false}, {0644, true}, {0200, true}};
  for (const Case& c : cases) {
    const stdfs::path file = dir_ / "set.mi";
    stdfs::remove(file);
    WriteAll(file, "the user's bytes");
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    const tarsel::fs::SaveResult result = SaveFileSafely(file.string(), "new");
    EXPECT_EQ(result.ok, c.saved) << std::oct << c.mode;
    EXPECT_EQ(ReadAll(file), c.saved ? "new" : "the user's bytes") << std::oct << c.mode;
    if (!c.saved) {
      EXPECT_NE(result.error.find("write-protected"), std::string::npos) << result.error;
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(Entries(), std::vector<std::string>{"set.mi"});
  }
}

// A rename needs only the directory's permission: in a directory anyone may
// write, a user who may not write a file must still not replace it.
TEST_F(SaveGuardTest, AUserCannotReplaceAFileHeMayNotWrite) {
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  const stdfs::path theirs = dir_ / "theirs.tsp";
  const stdfs::path shared = dir_ / "shared.tsp";
  WriteAll(theirs, "root's program");
  WriteAll(shared, "shared program");
  ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
  {
    const tarsel::testing::AsNobody nobody;
    const tarsel::fs::SaveResult refused = SaveFileSafely(theirs.string(), "nobody's");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("write-protected"), std::string::npos) << refused.error;
    EXPECT_TRUE(SaveFileSafely(shared.string(), "nobody's"));
  }
  EXPECT_EQ(ReadAll(theirs), "root's program");
  EXPECT_EQ(ReadAll(shared), "nobody's");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"shared.tsp", "theirs.tsp"}));
}

// A directory one may write but not read: the rename works, the directory
// cannot be opened to sync it. The new version is in place, so the save
// counts as done; a caller that said "not saved" would mislead the user.
TEST_F(SaveGuardTest, ASaveWhoseDirectoryCannotBeSyncedStillCounts) {
  const stdfs::path file = dir_ / "walk.mi";
  WriteAll(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0333), 0);
  tarsel::fs::SaveResult result;
  {
    const tarsel::testing::AsNobody nobody;
    const int opened = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (opened >= 0)
      ::close(opened);
    ASSERT_LT(opened, 0) << "nobody could open the directory, so nothing here fails its sync";
    result = SaveFileSafely(file.string(), "new");
  }
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(ReadAll(file), "new");
  EXPECT_EQ(Entries(), std::vector<std::string>{"walk.mi"});
}

// A small file system of its own, mounted read-only and then filled up.
TEST_F(SaveGuardTest, AReadOnlyOrFullFileSystemKeepsTheOldFile) {
  const stdfs::path mount = dir_ / "small";
  stdfs::create_directory(mount);
  tarsel::testing::ScratchFileSystem scratch(mount.string(), "64k");
  ASSERT_TRUE(scratch.Mounted());
  const stdfs::path file = mount / "set.mi";
  WriteAll(file, "old");

  ASSERT_TRUE(scratch.MakeReadOnly());
  const tarsel::fs::SaveResult read_only = SaveFileSafely(file.string(), "new");
  EXPECT_FALSE(read_only);
  EXPECT_NE(read_only.error.find("Read-only file system"), std::string::npos) << read_only.error;

  ASSERT_TRUE(scratch.MakeWritable());
  const tarsel::fs::SaveResult full = SaveFileSafely(file.string(), std::string(256 * 1024, 'x'));
  EXPECT_FALSE(full);
  EXPECT_NE(full.error.find("No space left"), std::string::npos) << full.error;
  EXPECT_EQ(ReadAll(file), "old");
  EXPECT_EQ(Entries(mount), std::vector<std::string>{"set.mi"});
}

// Saving through a link writes the link's target, by a rename in the
// target's own directory, and keeps the link.
TEST_F(SaveGuardTest, ASaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
  struct Case {
    const char* what;
    std::string link_text;  // what the link holds
    bool target_exists;
    bool saved;
  };
  const stdfs::path elsewhere = dir_ / "elsewhere";
  const Case cases[] = {
      {"relative", "../elsewhere/real.mi", true, true},
      {"absolute", (elsewhere / "real.mi").string(), true, true},
      {"through a second link", "../elsewhere/hop.mi", true, true},
      {"to a file not made yet", "../elsewhere/real.mi", false, true},
      {"into a missing directory", "../nowhere/real.mi", false, false},
  };
  for (const Case& c : cases) {
    stdfs::remove_all(dir_);
    stdfs::create_directories(dir_ / "set");
    stdfs::create_directories(elsewhere);
    stdfs::create_symlink("real.mi", elsewhere / "hop.mi");
    const stdfs::path real = elsewhere / "real.mi";
    const stdfs::path link = dir_ / "set" / "walk.mi";
    stdfs::create_symlink(c.link_text, link);
    int reader = -1;
    if (c.target_exists) {
      WriteAll(real, "old");
      reader = ::open(real.c_str(), O_RDONLY);
    }

    EXPECT_EQ(SaveFileSafely((dir_ / "SET" / "WALK.MI").string(), "new").ok, c.saved) << c.what;
    EXPECT_TRUE(stdfs::is_symlink(link)) << c.what;
    EXPECT_EQ(stdfs::read_symlink(link), c.link_text) << c.what;
    EXPECT_EQ(Entries(dir_ / "set"), std::vector<std::string>{"walk.mi"}) << c.what;
    if (c.saved) {
      EXPECT_EQ(ReadAll(real), "new") << c.what;
    }
    std::vector<std::string> want_elsewhere = {"hop.mi"};
    if (c.saved || c.target_exists)
      want_elsewhere.push_back("real.mi");
    EXPECT_EQ(Entries(elsewhere), want_elsewhere) << c.what;
    if (reader >= 0) {
      // A reader of the old file keeps a whole old version: the new one
      // came by rename, never by writing into the old.
      char text[8] = {};
      EXPECT_EQ(::read(reader, text, sizeof text - 1), 3) << c.what;
      EXPECT_STREQ(text, "old") << c.what;
      ::close(reader);
    }
  }
}

// A killed save leaves an unlocked temporary file: the next save in that
// directory removes it. A running save (here another process) holds a lock
// on its own, which stays; files of other names stay too.
TEST_F(SaveGuardTest, StaleTemporaryFilesGoWhileARunningSaveKeepsItsOwn) {
  WriteAll(dir_ / ".tarsel-save-k1ll3d", "killed between write and rename");
  WriteAll(dir_ / ".tarsel-save-notes.txt", "not ours");
  WriteAll(dir_ / "tarsel-save-abcdef", "not ours");
  int ready[2];
  int finish[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const stdfs::path running = dir_ / ".tarsel-save-runnin";
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    const int fd = ::open(running.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
      ::_exit(1);
    char byte = 'x';
    if (::write(ready[1], &byte, 1) != 1 || ::read(finish[0], &byte, 1) < 0)
      ::_exit(1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other instance did not start its save";

  ASSERT_TRUE(SaveFileSafely((dir_ / "a.mi").string(), "new"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{".tarsel-save-notes.txt", ".tarsel-save-runnin",
                                                 "a.mi", "tarsel-save-abcdef"}));

  // The other instance is killed before its rename: its file is stale now.
  ::kill(other, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  tarsel::fs::RemoveStaleSaves(dir_.string());
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{".tarsel-save-notes.txt", "a.mi", "tarsel-save-abcdef"}));
  for (int fd : {ready[0], ready[1], finish[0], finish[1]})
    ::close(fd);
}

}  // namespace
