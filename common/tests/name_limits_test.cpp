// Names longer than the system allows name nothing: they are "not found".
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "read_file.h"
#include "winfs.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

TEST(NameLimitsTest, ANameLongerThanTheSystemAllowsIsNotFound) {
  char pattern[] = "/tmp/name-limits-test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  // A name of exactly NAME_MAX bytes is the longest a directory entry may have, so it must be
  // found; the same name with one more 'n' must not.
  const std::string longest(NAME_MAX, 'n');
  std::ofstream(root + "/" + longest) << "longest";
  std::ofstream(root + "/x.mi") << "x";

  struct Case {
    std::string name;
    bool found;
  };
  std::string dots;
  // Repeats "./" until the text reaches PATH_MAX bytes: each step stays in root, yet the whole
  // path is too long to name x.mi.
  while (dots.size() < PATH_MAX)
    dots += "./";
  const Case cases[] = {
      {root + "/" + longest, true},
      {root + "\\" + std::string(NAME_MAX, 'N'), true},
      {root + "/" + longest + "n", false},
      {root + "/" + std::string(4 << 20, 'x') + "/../x.mi", false},
      {root + "/" + dots + "x.mi", false},
      {root + "\\" + std::string(4 << 20, '\\') + "x.mi", false},
  };
  for (const Case& c : cases) {
    // Only the first 80 bytes and the length go into a failure message, since some names run to
    // megabytes.
    const std::string trace = c.name.substr(0, 80) + " (" + std::to_string(c.name.size()) + ")";
    EXPECT_EQ(ResolveExisting(c.name).has_value(), c.found) << trace;
    EXPECT_EQ(FileExists(c.name), c.found) << trace;
    EXPECT_EQ(ReadWholeFile(c.name).has_value(), c.found) << trace;
  }
  stdfs::remove_all(root);
}

}  // namespace
}  // namespace tarsel::fs
