// The rule for a name joined to a directory, and the listings that keep to it.
#include "plain_name.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "winfs.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

TEST(PlainNameTest, OnlyANameOfOneEntryOfTheDirectoryPasses) {
  struct Case {
    std::string name;
    bool plain;
  };
  const Case cases[] = {
      {"Walk", true},
      {"walk.mi", true},
      {".mi", true},
      {"a..b", true},
      {"New.MI", true},
      {"x y", true},
      {"caf\xC3\xA9.mi", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../escape", false},
      {"a/b", false},
      {"a\\b", false},
      {"..\\up", false},
      {"/abs", false},
      {"tab\there", false},
      {"line\nend", false},
      {"cr\rend", false},
      {"del\x7f", false},
      {std::string("n\0l", 3), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
}

// A set's directory holding names made on another system: "..\victim\Z.mi"
// is one file here, but every file operation reads it as a path into another
// set. Listings of either kind leave such names out.
TEST(PlainNameTest, ListingsLeaveOutNamesThatReadAsPaths) {
  char pattern[] = "/tmp/plain-name-test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  stdfs::create_directories(root + "/MI/s");
  stdfs::create_directories(root + "/MI/victim");
  const std::vector<std::string> odd = {"..\\victim\\Z.mi", "a\\b.mi", "tab\t.mi", "nl\n.mi"};
  for (const std::string& name : odd)
    std::ofstream(root + "/MI/s/" + name) << "odd";
  std::ofstream(root + "/MI/s/Walk.mi") << "walk";
  std::ofstream(root + "/MI/victim/Z.mi") << "victim";
  for (const std::string& name : {std::string("..\\victim"), std::string("x\x01y")})
    stdfs::create_directory(root + "/MI/" + name);

  const std::vector<std::string> walk = {"Walk.mi"};
  EXPECT_EQ(ListFiles(root + "/MI/s", ".MI"), walk);
  EXPECT_EQ(ListFiles(root + "/MI/s", ".MI", Names::kShowable), walk);
  EXPECT_EQ(ListFiles(root + "/MI/s"), walk);
  const std::vector<std::string> sets = {"s", "victim"};
  EXPECT_EQ(ListDirectories(root + "/MI"), sets);
  EXPECT_EQ(ListDirectories(root + "/MI", Names::kShowable), sets);
  stdfs::remove_all(root);
}

}  // namespace
}  // namespace tarsel::fs
