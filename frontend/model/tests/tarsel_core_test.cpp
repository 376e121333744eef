/*
 * Tests the shared state reached through Core(). After ResetCore(), counters, strings and table
 * elements read zero, empty or kFalse at the ends of each index range. An index outside its range
 * reaches a spare element that neither changes nor reveals in-range values. ElementsAreDistinct
 * fills every J element of one record with its own index-coded value, so two index triples sharing
 * storage would show.
 */
#include "tarsel_core.h"

#include <gtest/gtest.h>

#include <string>

namespace tarsel {
namespace {

TEST(TarselCore, StartsZeroedWithTheDocumentedRanges) {
  ResetCore();
  TarselCore& c = Core();
  EXPECT_EQ(c.MICount, 0);
  EXPECT_EQ(c.QubitCount, 0);
  EXPECT_EQ(c.RunningProgram, 0);
  EXPECT_EQ(c.DataRoot, "");
  // MITable runs 1 to 500 and 250 is a middle slot; J(32,32,2) and Field(32,11) are the last
  // elements of each record's arrays.
  for (int k : {1, 250, 500}) {
    EXPECT_EQ(c.MITable(k).Used, kFalse);
    EXPECT_EQ(c.MITable(k).J(32, 32, 2), 0);
    EXPECT_EQ(c.MITable(k).Field(32, 11), 0);
  }
  for (int p : {1, 10}) {
    EXPECT_EQ(c.ProgramFiles(p), "");
    EXPECT_EQ(c.ProgramChanged(p), kFalse);
    EXPECT_EQ(c.EditorOpen(p), kFalse);
    EXPECT_EQ(c.QubitX(p, 32), 0);
  }
  EXPECT_EQ(c.EditorMI(10, 1), 0);
  EXPECT_EQ(c.HistoryZ(1000, 32), 0);
  EXPECT_EQ(c.PauseControl(3), 0);
  EXPECT_EQ(c.FieldColumnOrder(11), 0);
  EXPECT_EQ(c.QubitSizeTwips(3), 0);
}

// An index outside its range reaches a spare element: a write there changes
// nothing of the state and a later read outside the range gives a zero value.
TEST(TarselCore, IndicesOutsideTheirRangeTouchNothing) {
  ResetCore();
  TarselCore& c = Core();
  c.MITable(500).Name = "last.mi";
  c.MITable(1).J(1, 32, 2) = 7;
  c.MITable(1).Field(1, 11) = 8;
  c.MITable(1).Field(2, 0) = 9;
  c.ProgramFiles(10) = "New";

  // Strings assigned whole: GCC 12 warns falsely (-Wrestrict) on a literal
  // assigned to a spare element.
  c.MITable(0).Name = std::string("x");
  // Each write lands one past an end or below a range: slot 501, J index 33 or component 3, Field
  // column 12 or -1, and so on.
  c.MITable(501).Used = kTrue;
  c.MITable(1).J(1, 33, 0) = 1;
  c.MITable(1).J(1, 32, 3) = 1;
  c.MITable(1).Field(0, 0) = 1;
  c.MITable(1).Field(1, 12) = 1;
  c.MITable(1).Field(1, -1) = 1;
  c.ProgramFiles(11) = std::string("y");
  c.EditorMI(1, 2) = 5;
  c.HistoryValid(1001) = kTrue;
  c.PauseControl(4) = 6;

  EXPECT_EQ(c.MITable(500).Name, "last.mi");
  EXPECT_EQ(c.MITable(1).J(1, 32, 2), 7);
  EXPECT_EQ(c.MITable(1).Field(1, 11), 8);
  EXPECT_EQ(c.MITable(1).Field(2, 0), 9);
  EXPECT_EQ(c.ProgramFiles(10), "New");
  // These in-range neighbours read zero only if the out-of-range writes beside them did not land
  // on them.
  EXPECT_EQ(c.EditorMI(2, 0), 0);
  EXPECT_EQ(c.HistoryValid(1000), kFalse);
  EXPECT_EQ(c.PauseControl(3), 0);

  EXPECT_EQ(c.MITable(0).Name, "");
  EXPECT_EQ(c.MITable(501).Used, kFalse);
  EXPECT_EQ(c.ProgramFiles(11), "");
  EXPECT_EQ(c.EditorMI(1, 2), 0);
  EXPECT_EQ(c.PauseControl(-1), 0);
  const TarselCore& read_only = c;
  EXPECT_EQ(read_only.MITable(1).J(33, 1, 0), 0);
}

TEST(TarselCore, ElementsAreDistinct) {
  ResetCore();
  MIRecord& r = Core().MITable(7);
  for (int i = 1; i <= 32; ++i) {
    for (int j = 1; j <= 32; ++j) {
      for (int c = 0; c <= 2; ++c)
        r.J(i, j, c) = i * 10000 + j * 10 + c;
    }
  }
  // Each value is i*10000 + j*10 + c, so J(3,17,2) = 30172 and J(17,3,2) = 170032: the two orders
  // of a pair are stored apart.
  EXPECT_EQ(r.J(3, 17, 2), 30172);
  EXPECT_EQ(r.J(17, 3, 2), 170032);
  EXPECT_EQ(r.J(32, 32, 0), 320320);
  EXPECT_EQ(Core().MITable(8).J(3, 17, 2), 0);
}

TEST(TarselCore, ResetForgetsEverything) {
  Core().MITable(3).Name = "x.mi";
  Core().MICount = 3;
  Core().ProgramFiles(2) = "New";
  ResetCore();
  EXPECT_EQ(Core().MITable(3).Name, "");
  EXPECT_EQ(Core().MICount, 0);
  EXPECT_EQ(Core().ProgramFiles(2), "");
}

}  // namespace
}  // namespace tarsel
