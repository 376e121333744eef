// Directories compared by what they are, not by how they are reached.
#include "same_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

class SameDirectoryTest : public testing::Test {
 protected:
  // Builds links that reach MI/Walk in different ways: absolute, through a second link, through a
  // link to root_ itself, and relative to MI; file-link and dangling are links that reach no
  // directory.
  void SetUp() override {
    char pattern[] = "/tmp/same-directory-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    stdfs::create_directories(root_ + "/MI/Walk/sub");
    stdfs::create_directories(root_ + "/MI/Other");
    std::ofstream(root_ + "/MI/Walk/qubits.dat") << " 2 \r\n";
    stdfs::create_directory_symlink(root_ + "/MI/Walk", root_ + "/walk-link");
    stdfs::create_symlink(root_ + "/walk-link", root_ + "/link-to-link");
    stdfs::create_directory_symlink(root_, root_ + "/root-link");
    stdfs::create_directory_symlink("Walk", root_ + "/MI/relative-link");
    stdfs::create_symlink(root_ + "/MI/Walk/qubits.dat", root_ + "/file-link");
    stdfs::create_symlink(root_ + "/nowhere", root_ + "/dangling");
  }
  // remove_all does not follow symbolic links, so root-link, which points back at root_, is
  // removed by itself without a loop.
  void TearDown() override { stdfs::remove_all(root_); }

  std::string root_;
};

TEST_F(SameDirectoryTest, ComparesByIdentityWhateverThePath) {
  struct Case {
    const char* a;  // both below root_
    const char* b;
    bool same;
  };
  // Paths differing in letter case, separators, trailing slashes, or "." and ".." steps still name
  // Walk; a missing directory, a file, or a dangling link is not the same as itself.
  const Case cases[] = {
      {"/MI/Walk", "/MI/Walk", true},
      {"/MI/Walk/", "/MI/Walk", true},
      {"/mi/WALK/", "/MI/Walk/", true},
      {"\\MI\\Walk\\", "/MI/Walk", true},
      {"/MI/Walk/sub/..", "/MI/Walk", true},
      {"/MI/./Other/../Walk", "/MI/Walk", true},
      {"/walk-link/", "/MI/Walk/", true},
      {"/link-to-link", "/MI/Walk", true},
      {"/root-link/MI/Walk/", "/MI/Walk/", true},
      {"/root-link/mi/walk", "/walk-link", true},
      {"/MI/relative-link", "/MI/Walk", true},
      {"/walk-link/sub", "/MI/Walk/sub", true},
      {"/MI/Other", "/MI/Walk", false},
      {"/MI/Walk/sub", "/MI/Walk", false},
      {"/MI", "/MI/Walk", false},
      {"/root-link", "/MI/Walk", false},
      {"/MI/Missing", "/MI/Missing", false},
      {"/MI/Walk/qubits.dat", "/MI/Walk/qubits.dat", false},
      {"/file-link", "/MI/Walk/qubits.dat", false},
      {"/dangling", "/dangling", false},
  };
  // Each pair is checked both ways round, so the answer must not depend on the order of the
  // arguments.
  for (const Case& c : cases) {
    EXPECT_EQ(SameDirectory(root_ + c.a, root_ + c.b), c.same) << c.a << " and " << c.b;
    EXPECT_EQ(SameDirectory(root_ + c.b, root_ + c.a), c.same) << c.b << " and " << c.a;
  }
}

TEST_F(SameDirectoryTest, RelativeNamesStartFromTheCurrentDirectory) {
  const stdfs::path before = stdfs::current_path();
  // The current directory belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  stdfs::current_path(root_ + "/MI");
  EXPECT_TRUE(SameDirectory("walk", root_ + "/walk-link"));
  // "." is root_/MI here, reached on the other side through root-link.
  EXPECT_TRUE(SameDirectory(".", root_ + "/root-link/MI"));
  EXPECT_FALSE(SameDirectory("Other", root_ + "/MI/Walk"));
  stdfs::current_path(before);
}

// An empty name is not taken as the current directory: two empty names still compare unequal.
TEST_F(SameDirectoryTest, EmptyNamesNameNoDirectory) {
  EXPECT_FALSE(SameDirectory("", ""));
  EXPECT_FALSE(SameDirectory("", root_));
}

}  // namespace
}  // namespace tarsel::fs
