// Windows file-name semantics on a temporary tree with mixed-case names.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "winfs.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WinFsTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winfs-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    before_ = stdfs::current_path();
    stdfs::create_directories(root_ + "/MI/Default");
    stdfs::create_directories(root_ + "/MI/Other");
    Write("/MI/Default/Alpha.MI", "alpha");
    Write("/MI/Default/beta.mi", "beta");
    Write("/MI/Default/notes.txt", "notes");
    Write("/MI/Default/Same.txt", "upper");
    Write("/MI/Default/same.txt", "lower");
    stdfs::create_directory(root_ + "/MI/Default/Dir.mi");
  }
  void TearDown() override {
    stdfs::current_path(before_);
    stdfs::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ + relative) << text;
  }

  std::string root_;
  stdfs::path before_;
};

TEST_F(WinFsTest, ResolvesEachComponentWithoutRegardToCase) {
  struct Case {
    std::string given;  // below root_
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"/mi/default/alpha.mi", "/MI/Default/Alpha.MI"},
      {"\\MI\\DEFAULT\\ALPHA.mi", "/MI/Default/Alpha.MI"},
      {"/mi\\Default//./BETA.MI", "/MI/Default/beta.mi"},
      {"/mi/other/", "/MI/Other"},
      {"/mi/Other/../default/Beta.mi", "/MI/Other/../Default/beta.mi"},
      {"/same.txt", std::nullopt},
      {"/mi/default/alpha.mi/x", std::nullopt},
      {"/mi/missing/alpha.mi", std::nullopt},
      // An exact match wins; between case-folded matches the first in sorted order.
      {"/mi/default/same.txt", "/MI/Default/same.txt"},
      {"/mi/default/Same.txt", "/MI/Default/Same.txt"},
      {"/mi/default/SAME.TXT", "/MI/Default/Same.txt"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> got = ResolveExisting(root_ + c.given);
    if (c.want) {
      EXPECT_EQ(got, root_ + *c.want) << c.given;
    } else {
      EXPECT_EQ(got, std::nullopt) << c.given;
    }
  }
  stdfs::create_symlink(root_ + "/MI/Gone", root_ + "/MI/Dangling");
  EXPECT_EQ(ResolveExisting(root_ + "/mi/dangling"), std::nullopt);
  EXPECT_EQ(ResolveExisting(""), std::nullopt);
  EXPECT_EQ(ResolveExisting(root_ + "/MI/Default/Alpha.MI" + std::string("\0x", 2)), std::nullopt);
}

TEST_F(WinFsTest, RelativeNamesStartAtTheCurrentDirectory) {
  ASSERT_TRUE(SetCurrentDirectory(root_ + "\\mi"));
  EXPECT_EQ(CurrentDirectory(), root_ + "/MI");
  EXPECT_EQ(ResolveExisting("default\\ALPHA.MI"), "Default/Alpha.MI");
  EXPECT_EQ(ResolveExisting("."), ".");
  EXPECT_EQ(FullPathName("DEFAULT/../other/./"), root_ + "/MI/Other");
  EXPECT_EQ(FullPathName("Default/beta.MI"), root_ + "/MI/Default/beta.mi");
  EXPECT_EQ(FullPathName("nothing.mi"), std::nullopt);
  EXPECT_FALSE(SetCurrentDirectory("Default/beta.mi"));
  EXPECT_FALSE(SetCurrentDirectory("nowhere"));
}

TEST_F(WinFsTest, WriteNamesKeepTheMissingPartAsGiven) {
  EXPECT_EQ(ResolveForWrite(root_ + "\\mi\\DEFAULT\\New.Mi"), root_ + "/MI/Default/New.Mi");
  EXPECT_EQ(ResolveForWrite(root_ + "/mi/NewDir/File.mi"), root_ + "/MI/NewDir/File.mi");
  EXPECT_EQ(ResolveForWrite(root_ + "/mi/default/ALPHA.mi"), root_ + "/MI/Default/Alpha.MI");
}

TEST_F(WinFsTest, TellsFilesFromDirectories) {
  EXPECT_TRUE(FileExists(root_ + "/mi/default/ALPHA.MI"));
  EXPECT_FALSE(FileExists(root_ + "/mi/default"));
  EXPECT_FALSE(FileExists(root_ + "/mi/default/gamma.mi"));
  EXPECT_TRUE(DirectoryExists(root_ + "\\MI\\default"));
  EXPECT_FALSE(DirectoryExists(root_ + "/mi/default/alpha.mi"));
}

TEST_F(WinFsTest, OpensForReadingAndWritingThroughTheResolution) {
  std::FILE* in = OpenFile(root_ + "/mi/DEFAULT/alpha.mi", "r");
  ASSERT_NE(in, nullptr);
  char text[16] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, in), 5u);
  std::fclose(in);
  EXPECT_STREQ(text, "alpha");
  EXPECT_EQ(OpenFile(root_ + "/mi/default/gamma.mi", "r"), nullptr);

  // Overwriting an existing file reaches it under its own name.
  std::FILE* out = OpenFile(root_ + "/mi/default/BETA.MI", "w");
  ASSERT_NE(out, nullptr);
  std::fputs("new", out);
  std::fclose(out);
  EXPECT_EQ(ReadAll(root_ + "/MI/Default/beta.mi"), "new");
  EXPECT_FALSE(stdfs::exists(root_ + "/MI/Default/BETA.MI"));

  std::FILE* created = OpenFile(root_ + "\\mi\\other\\Gamma.MI", "a");
  ASSERT_NE(created, nullptr);
  std::fclose(created);
  EXPECT_TRUE(stdfs::exists(root_ + "/MI/Other/Gamma.MI"));
  EXPECT_EQ(OpenFile(root_ + "/nowhere/x.mi", "w"), nullptr);
}

TEST_F(WinFsTest, ListsSortedNamesBySuffixWithoutRegardToCase) {
  EXPECT_EQ(ListFiles(root_ + "/mi/default", ".mi"),
            (std::vector<std::string>{"Alpha.MI", "beta.mi"}));
  EXPECT_EQ(ListFiles(root_ + "/mi/default"),
            (std::vector<std::string>{"Alpha.MI", "beta.mi", "notes.txt", "Same.txt", "same.txt"}));
  EXPECT_EQ(ListDirectories(root_ + "\\mi"), (std::vector<std::string>{"Default", "Other"}));
  EXPECT_TRUE(ListFiles(root_ + "/nowhere").empty());
  EXPECT_TRUE(ListDirectories(root_ + "/mi/default/alpha.mi").empty());
}

TEST_F(WinFsTest, ListsInWindowsDirectoryOrder) {
  // Upper-case comparison puts "." before digits and "_" after the letters,
  // whatever the case of the names on disk.
  stdfs::create_directories(root_ + "/order");
  for (const char* name : {"walk2.mi", "Walk_2.mi", "abd.MI", "Walk.mi", "Abc.mi"}) {
    Write(std::string("/order/") + name, "x");
  }
  EXPECT_EQ(ListFiles(root_ + "/ORDER", ".MI"),
            (std::vector<std::string>{"Abc.mi", "abd.MI", "Walk.mi", "walk2.mi", "Walk_2.mi"}));
}

TEST_F(WinFsTest, CopiesDeletesAndCreates) {
  EXPECT_TRUE(CopyFile(root_ + "/mi/default/ALPHA.mi", root_ + "\\mi\\other\\Copy.mi"));
  EXPECT_EQ(ReadAll(root_ + "/MI/Other/Copy.mi"), "alpha");
  EXPECT_TRUE(CopyFile(root_ + "/mi/default/beta.mi", root_ + "/mi/other/COPY.MI"));
  EXPECT_EQ(ReadAll(root_ + "/MI/Other/Copy.mi"), "beta");
  EXPECT_FALSE(CopyFile(root_ + "/mi/default/none.mi", root_ + "/mi/other/x.mi"));
  EXPECT_FALSE(CopyFile(root_ + "/mi/default", root_ + "/mi/other/x.mi"));

  EXPECT_TRUE(DeleteFile(root_ + "/MI/OTHER/copy.MI"));
  EXPECT_FALSE(stdfs::exists(root_ + "/MI/Other/Copy.mi"));
  EXPECT_FALSE(DeleteFile(root_ + "/MI/OTHER/copy.MI"));
  EXPECT_FALSE(DeleteFile(root_ + "/mi/default/dir.mi"));
  EXPECT_TRUE(stdfs::is_directory(root_ + "/MI/Default/Dir.mi"));

  EXPECT_TRUE(CreateDirectory(root_ + "\\mi\\NewSet"));
  EXPECT_TRUE(stdfs::is_directory(root_ + "/MI/NewSet"));
  EXPECT_FALSE(CreateDirectory(root_ + "/mi/newset"));
  EXPECT_FALSE(stdfs::exists(root_ + "/MI/newset"));
  EXPECT_FALSE(CreateDirectory(root_ + "/mi/a/b"));
}

}  // namespace
}  // namespace tarsel::fs
