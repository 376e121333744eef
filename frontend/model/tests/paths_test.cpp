/*
 * Checks the path helpers against one example table, run twice by the parameterized test: once as
 * written with '\' and once with every '\' turned into '/' in argument, base and expected result
 * alike. Call converts each case's argument and routes it to the helper its Fn names. The last
 * test shows that the separator not in use is an ordinary character.
 */
#include "paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tarsel {
namespace {

enum class Fn { DirectoryOf, GetFileName, StripExtension, RelativePath };

struct PathCase {
  Fn fn;
  std::string arg;
  std::string expected;
  // Used only by RelativePath cases; a base without a trailing separator, as in "c:\app\ignored",
  // counts only up to its last separator, so "c:\app\x.tsp" gives "x.tsp".
  std::string base = "c:\\app\\";
};

// Written with "\"; run once with "\" and once with every "\" turned into "/".
const PathCase kCases[] = {
    {Fn::DirectoryOf, "c:\\app\\progs\\test.tsp", "c:\\app\\progs\\"},
    {Fn::DirectoryOf, "test.tsp", ""},
    {Fn::DirectoryOf, "", ""},
    {Fn::GetFileName, "c:\\app\\test.tsp", "test.tsp"},
    {Fn::GetFileName, "test.tsp", "test.tsp"},
    {Fn::GetFileName, "c:\\app\\", ""},
    {Fn::StripExtension, "Copy_of_New.MI", "Copy_of_New"},
    {Fn::StripExtension, "Initialize", "Initialize"},
    {Fn::StripExtension, "a.", "a"},
    {Fn::StripExtension, ".x", ""},
    {Fn::StripExtension, "a.b\\c", "a"},
    {Fn::StripExtension, "", ""},
    {Fn::RelativePath, "c:\\App\\Progs\\Test.TSP", "progs\\test.tsp"},
    {Fn::RelativePath, "c:\\other\\x.tsp", "..\\other\\x.tsp"},
    {Fn::RelativePath, "c:\\apple\\x.tsp", "..\\apple\\x.tsp"},
    {Fn::RelativePath, "d:\\x.tsp", "d:\\x.tsp"},
    {Fn::RelativePath, "c:\\app\\x.tsp", "..\\x.tsp", "c:\\app\\sub\\"},
    {Fn::RelativePath, "c:\\app\\x.tsp", "x.tsp", "c:\\app\\ignored"},
    {Fn::RelativePath, "", "", "c:\\app\\"},
};

std::string WithSeparator(std::string s, char sep) {
  std::replace(s.begin(), s.end(), '\\', sep);
  return s;
}

std::string Call(const PathCase& c, char sep) {
  const std::string arg = WithSeparator(c.arg, sep);
  switch (c.fn) {
    case Fn::DirectoryOf:
      return DirectoryOf(arg, sep);
    case Fn::GetFileName:
      return GetFileName(arg, sep);
    case Fn::StripExtension:
      // StripExtension takes no separator, yet "a.b\c" and its '/' form both give "a".
      return StripExtension(arg);
    case Fn::RelativePath:
      return RelativePath(arg, WithSeparator(c.base, sep), sep);
  }
  return {};
}

class PathTableTest : public ::testing::TestWithParam<char> {};

TEST_P(PathTableTest, ExampleTable) {
  const char sep = GetParam();
  for (const PathCase& c : kCases) {
    // The failure text shows the Fn number and the argument as written with '\', whatever sep is.
    EXPECT_EQ(Call(c, sep), WithSeparator(c.expected, sep))
        << "function " << static_cast<int>(c.fn) << " on \"" << c.arg << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, PathTableTest, ::testing::Values('\\', '/'));

TEST(PathFunctions, OtherSeparatorIsAnOrdinaryCharacter) {
  EXPECT_EQ(DirectoryOf("c:\\a/b.tsp", '\\'), "c:\\");
  // Calls without a separator split at '/' only, so "x\y.mi" stays one name.
  EXPECT_EQ(GetFileName("/data/x\\y.mi"), "x\\y.mi");
  EXPECT_EQ(DirectoryOf("/data/progs/test.tsp"), "/data/progs/");
  // The shared part matches whatever its letter case, and the rest comes back lower-cased:
  // "/Data/Progs/T.TSP" from "/data/" gives "progs/t.tsp".
  EXPECT_EQ(RelativePath("/Data/Progs/T.TSP", "/data/"), "progs/t.tsp");
}

}  // namespace
}  // namespace tarsel
