// Reading items on from line to line of a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numread.h"

namespace tarsel::numread {
namespace {

// Lines held in buffers of exactly their length.
class FakeLines : public LineSource {
 public:
  // Each line is copied into a vector of exactly its size, so no terminator follows any line.
  explicit FakeLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      lines_.emplace_back(line.begin(), line.end());
    }
  }
  // Hands out the lines in order. next_ counts only the lines given, because a call that finds no
  // line left does not advance it.
  bool NextLine(const char** text, std::size_t* length) override {
    if (next_ >= lines_.size()) {
      return false;
    }
    *text = lines_[next_].data();
    *length = lines_[next_].size();
    ++next_;
    return true;
  }
  std::size_t LinesGiven() const { return next_; }

 private:
  std::vector<std::vector<char>> lines_;
  std::size_t next_ = 0;
};

struct LinesCase {
  std::vector<std::string> lines;
  int count;
  int code;
  std::vector<double> want;
  std::size_t lines_given;  // how far the read went into the file
};

// Blank lines are passed over, and text after the last needed value ("junk") is never looked at. A
// comma that starts a line follows the previous line's last value, so "1" then ",3" fills two
// items, while "1," then ",3" leaves a null between them. "2*" on one line makes two nulls, and
// the third item comes from the next line.
TEST(ReadFromLines, GoesOnFromLineToLine) {
  constexpr double kOld = 99;
  const LinesCase cases[] = {
      {{"", "   ", "1 2", "3"}, 3, kOk, {1, 2, 3}, 4},
      {{"1 2 junk", "5"}, 2, kOk, {1, 2}, 1},
      {{"1", "", "\t"}, 3, kEndOfText, {1, kOld, kOld}, 3},
      {{}, 1, kEndOfText, {kOld}, 0},
      {{"1,", ",3"}, 3, kOk, {1, kOld, 3}, 2},
      {{"1", ",3"}, 2, kOk, {1, 3}, 2},
      {{"1 / 7", "2"}, 3, kOk, {1, kOld, kOld}, 1},
      {{"2*", "4"}, 3, kOk, {kOld, kOld, 4}, 2},
      {{"1", "x 2"}, 2, kBadCharacter, {1, kOld}, 2},
  };
  for (const LinesCase& c : cases) {
    FakeLines source(c.lines);
    std::vector<double> values(c.want.size(), kOld);
    std::vector<Item> items;
    for (double& v : values) {
      items.push_back(Real64Item(&v));
    }
    EXPECT_EQ(ReadFromLines(source, items.data(), c.count), c.code) << c.lines.size();
    EXPECT_EQ(values, c.want) << c.lines.size();
    EXPECT_EQ(source.LinesGiven(), c.lines_given) << c.lines.size();
  }
}

// The second read starts on the line after the one holding the first read's last value. It drops 2
// and 3 and passes over the blank line to reach 4.
TEST(ReadFromLines, NextReadStartsOnTheLineAfterTheLastValue) {
  FakeLines source({"1 2 3", "", "4 5"});
  int32_t a = 0;
  int32_t b = 0;
  Item first = Int32Item(&a);
  Item second = Int32Item(&b);
  ASSERT_EQ(ReadFromLines(source, &first, 1), kOk);
  ASSERT_EQ(ReadFromLines(source, &second, 1), kOk);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
}

}  // namespace
}  // namespace tarsel::numread
