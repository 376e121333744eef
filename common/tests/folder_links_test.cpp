// Links in a folder of Tarsel's own: which of them lead out of it, and what a
// save does with each kind of link.
#include "folder_links.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "read_file.h"
#include "safe_save.h"
#include "winfs.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

class FolderLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarsel-links-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    stdfs::create_directories(root_ + "/set/sub");
    stdfs::create_directories(root_ + "/elsewhere");
    Write("set/own.mi", "own");
    Write("elsewhere/profile", "profile");
  }
  void TearDown() override { stdfs::remove_all(root_); }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(root_ + "/" + relative, std::ios::binary) << text;
  }
  std::string Read(const std::string& relative) const {
    return ReadWholeFile(root_ + "/" + relative).value_or("<none>");
  }
  void Link(const std::string& target, const std::string& relative) const {
    stdfs::create_symlink(target, root_ + "/" + relative);
  }
  std::string root_;
};

TEST_F(FolderLinksTest, TellsLinksThatLeaveTheirFolder) {
  Link("own.mi", "set/inner.mi");
  Link(root_ + "/elsewhere/profile", "set/out.mi");
  Link("sub/../../elsewhere/profile", "set/up.mi");
  Link("nothing.mi", "set/dangling.mi");
  Link("inner.mi", "set/chain.mi");  // a link to a link of the folder
  Link("out.mi", "set/chain-out.mi");
  Link("sub", "set/dir.mi");
  Link("loop.mi", "set/loop.mi");
  const struct {
    const char* name;
    std::optional<std::string> why;
  } cases[] = {
      {"own.mi", std::nullopt},
      {"inner.mi", std::nullopt},
      {"chain.mi", std::nullopt},
      {"dir.mi", std::nullopt},  // in the folder; not a file, as other checks say
      {"out.mi", "a link to a file outside its folder"},
      {"up.mi", "a link to a file outside its folder"},
      {"chain-out.mi", "a link to a file outside its folder"},
      {"dangling.mi", "a link to nothing"},
      {"loop.mi", "a link to nothing"},
      {"missing.mi", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LinkLeavingFolder(root_ + "/set/" + c.name), c.why);
  }
}

// One name holds each file: a name that is no link before links, the first
// listed among names of one kind. The others are its second names.
TEST_F(FolderLinksTest, TellsSecondNamesOfOneFile) {
  const std::string set = root_ + "/set/";
  Write("set/x.mi", "x");
  Write("set/hard.mi", "hard");
  Write("set/lone.mi", "lone");
  Link("x.mi", "set/alias.mi");  // listed before the file it names
  Link("alias.mi", "set/chain.mi");
  stdfs::create_hard_link(set + "hard.mi", set + "twin.mi");
  Link("own.mi", "set/first.mi");  // two links to a file that is not listed
  Link("own.mi", "set/second.mi");
  Link(root_ + "/elsewhere/profile", "set/out.mi");
  Link("nothing.mi", "set/dangling.mi");
  const std::vector<std::string> listed = {"alias.mi", "chain.mi", "dangling.mi", "first.mi",
                                           "hard.mi",  "lone.mi",  "out.mi",      "second.mi",
                                           "twin.mi",  "x.mi"};
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"alias.mi", "a second name of x.mi"},
      {"chain.mi", "a second name of x.mi"},
      {"second.mi", "a second name of first.mi"},
      {"twin.mi", "a second name of hard.mi"}};
  std::vector<std::pair<std::string, std::string>> found;
  for (const SecondName& second : SecondNames(set, listed))
    found.emplace_back(second.name, second.why);
  EXPECT_EQ(found, expected);
  // Only a link or a file of several hard links can be one.
  for (const char* name : {"alias.mi", "dangling.mi", "hard.mi", "twin.mi"})
    EXPECT_TRUE(MayShareItsFile(set + name)) << name;
  for (const char* name : {"lone.mi", "missing.mi"})
    EXPECT_FALSE(MayShareItsFile(set + name)) << name;
}

TEST_F(FolderLinksTest, EachLinkModeOfASave) {
  Link(root_ + "/elsewhere/profile", "set/out.mi");
  Link(root_ + "/elsewhere/made", "set/dangling.mi");
  Link("own.mi", "set/inner.mi");
  // Followed: the target is replaced, or made.
  EXPECT_TRUE(
      SaveFileSafely(root_ + "/set/inner.mi", "inner", Spelling::kAnyCase, Links::kInFolder));
  EXPECT_EQ(Read("set/own.mi"), "inner");
  // Refused in a folder of our own: nothing outside is written or made.
  for (const char* name : {"out.mi", "dangling.mi"}) {
    SCOPED_TRACE(name);
    const SaveResult refused =
        SaveFileSafely(root_ + "/set/" + name, "x", Spelling::kAnyCase, Links::kInFolder);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("a link to"), std::string::npos) << refused.error;
  }
  EXPECT_EQ(Read("elsewhere/profile"), "profile");
  EXPECT_FALSE(stdfs::exists(root_ + "/elsewhere/made"));
  // Replaced: the link becomes a plain file; its target stays.
  EXPECT_TRUE(SaveFileSafely(root_ + "/set/out.mi", "plain", Spelling::kAnyCase, Links::kReplace));
  EXPECT_FALSE(stdfs::is_symlink(root_ + "/set/out.mi"));
  EXPECT_EQ(Read("set/out.mi"), "plain");
  EXPECT_EQ(Read("elsewhere/profile"), "profile");
  // A dangling link is deleted itself; its listing finds it.
  EXPECT_EQ(ListLinks(root_ + "/set", ".MI"),
            (std::vector<std::string>{"dangling.mi", "inner.mi"}));
  EXPECT_EQ(DeleteFile(root_ + "/set/dangling.mi"), DeleteResult::kDeleted);
  EXPECT_FALSE(stdfs::is_symlink(root_ + "/set/dangling.mi"));
}

}  // namespace
}  // namespace tarsel::fs
