// Micro-instruction files when the file system or the number library fails:
// a failed save keeps the old file, a failed read is a failure and leaves no
// half-filled slot that a later save could write back.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "entry_point.h"
#include "lexnum_binding.h"
#include "mi_file_fixture.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;

class MIFileFailureTest : public MIFileTest {
 protected:
  // A slot holding values that no reading of the test files gives.
  MIRecord& KnownSlot(int k, const std::string& name) {
    MIRecord& r = Slot(k, name);
    r.J(1, 2, 1) = 7;
    r.Field(2, kHz1) = -3;
    r.FieldSteps = 11;
    r.About = "as before";
    return r;
  }
  static void ExpectKnownValuesKept(const MIRecord& r) {
    EXPECT_EQ(r.J(1, 2, 1), 7);
    EXPECT_EQ(r.Field(2, kHz1), -3);
    EXPECT_EQ(r.FieldSteps, 11);
    EXPECT_EQ(r.About, "as before");
  }
  static constexpr const char* kUserFile =
      "HEISENBERG INTERACTION\r\n1,2, 0,0,.5,  ! Jx, Jy, Jz \r\nEND\r\n"
      "SPIN : 1 (Hx0, Hx1, Omega_x, Hy0, Hy1, Omega_y, Hz0, Hz1, Omega_z, phi_x, phi_y, phi_z)\r\n"
      "1.5, 0, 0, 0, 0, 0, -.25, 0, 0, 0, 0, 0, \r\nEND\r\n!ABOUT\r\n!mine\r\n!END\r\n";
};

// A full disk, made with the file-size limit in a child process so that the
// limit stays there: every write past 64 bytes fails (EFBIG).
TEST_F(MIFileFailureTest, ASaveThatFailsHalfWayKeepsTheOldFile) {
  WriteText("walk.mi", kUserFile);
  Slot(1, "Walk.MI").About = std::string(4096, 'x');
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
      ::_exit(2);
    ::_exit(WriteMIFile(1) == 1 && WriteAllMIFiles() == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "both saves should have reported their failure";
  EXPECT_EQ(FileText("walk.mi"), kUserFile);
  EXPECT_EQ(std::distance(stdfs::directory_iterator(dir_), stdfs::directory_iterator()), 1);
}

TEST_F(MIFileFailureTest, ASaveOntoADirectoryFailsAndKeepsIt) {
  stdfs::create_directory(dir_ + "/blocked.mi");
  Slot(1, "Blocked.mi");
  Slot(2, "fine.mi");
  EXPECT_EQ(WriteMIFile(1), 1);
  EXPECT_EQ(WriteAllMIFiles(), 1);
  EXPECT_TRUE(stdfs::is_directory(dir_ + "/blocked.mi"));
  EXPECT_TRUE(stdfs::is_regular_file(dir_ + "/fine.mi"));
}

TEST_F(MIFileFailureTest, AReadThatFailsIsAFailureAndFreesTheSlot) {
  stdfs::create_directory(dir_ + "/dir.mi");
  // Opens like a regular file; its first read fails (EIO).
  stdfs::create_symlink("/proc/self/mem", dir_ + "/failing.mi");
  for (const char* name : {"dir.mi", "failing.mi", "missing.mi"}) {
    KnownSlot(3, name);
    EXPECT_EQ(ReadMIFile(Core().MISetDir + name, 3), 1) << name;
    EXPECT_EQ(Core().MITable(3).Used, kFalse) << name;
    ExpectKnownValuesKept(Core().MITable(3));
  }
}

// liblexnum cannot be loaded: the field lines cannot be read, so the read
// fails instead of giving zeros, nothing is written back over the user's
// file, and the binding failure is reported once.
TEST_F(MIFileFailureTest, AMissingNumberLibraryFailsTheReadAndWritesNothing) {
  const std::string libraries = LibraryDirectory();
  char empty[] = "/tmp/tarsel-no-lexnum.XXXXXX";
  ASSERT_NE(mkdtemp(empty), nullptr);
  std::vector<BindingFailure> reported;
  SetBindingFailureHandler([&](const BindingFailure& f) { reported.push_back(f); });
  SetLibraryDirectory(empty);
  lexnum::float8_vector_dll().Unbind();

  WriteText("user.mi", kUserFile);
  KnownSlot(1, "user.mi");
  EXPECT_EQ(ReadMIFile(Core().MISetDir + "user.mi", 1), 1);
  EXPECT_EQ(Core().MITable(1).Used, kFalse);
  ExpectKnownValuesKept(Core().MITable(1));
  KnownSlot(2, "USER.MI");
  EXPECT_EQ(ReadMIFile(Core().MISetDir + "USER.MI", 2), 1);
  EXPECT_FALSE(ReadMIText(kUserFile, 2));
  EXPECT_EQ(WriteAllMIFiles(), 0);
  EXPECT_EQ(FileText("user.mi"), kUserFile);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].library, "liblexnum.so");
  EXPECT_EQ(reported[0].entry, "float8_vector_dll");

  SetLibraryDirectory(libraries);
  lexnum::float8_vector_dll().Unbind();
  SetBindingFailureHandler(nullptr);
  stdfs::remove(empty);
  EXPECT_EQ(ReadMIFile(Core().MISetDir + "user.mi", 1), 0);
  EXPECT_EQ(Core().MITable(1).Field(1, kHx0), 1.5);
}

}  // namespace
}  // namespace tarsel
