// Reading lists of items from one text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "numread.h"

namespace tarsel::numread {
namespace {

constexpr double kOld = 99;  // what every item holds before the read
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// want holds the expected values as doubles for every item type, one entry for each of the count
// items.
struct Case {
  std::string text;
  ItemType type;
  int count;
  int code;
  std::vector<double> want;  // kOld: the item kept what it held
};

// Names each case by its item type, count and text, with bytes that are not
// plain printable characters (and ";", which separates lists for CTest) escaped.
void PrintTo(const Case& c, std::ostream* out) {
  // Indexed by the ItemType value, so this order must follow the enum's.
  static const char* const kTypeNames[] = {"i16", "i32", "r32", "r64"};
  *out << kTypeNames[static_cast<int>(c.type)] << 'x' << c.count << " [";
  for (const char ch : c.text) {
    const auto byte = static_cast<unsigned char>(ch);
    // A backslash is escaped as well, so that literal text cannot look like an escaped byte.
    if (byte < 0x20 || byte > 0x7e || ch == ';' || ch == '\\') {
      constexpr char kHex[] = "0123456789abcdef";
      *out << "\\x" << kHex[byte >> 4] << kHex[byte & 15];
    } else {
      *out << ch;
    }
  }
  *out << ']';
}

// Lets the expectations stream a case with <<, printed the same way as the test name.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  PrintTo(c, &out);
  return out;
}

// The text in a buffer of exactly its length, so that reading past it is
// caught by the address sanitizer.
std::unique_ptr<char[]> ExactCopy(const std::string& text) {
  auto copy = std::make_unique<char[]>(text.size());
  std::memcpy(copy.get(), text.data(), text.size());
  return copy;
}

// Reads `c` into items of its type and returns what each item holds, as doubles.
std::vector<double> ReadCase(const Case& c, int* code) {
  // A vector is built for every type, but only the one for c.type gets items; each element starts
  // at kOld converted to its type.
  std::vector<int16_t> i16(c.count, static_cast<int16_t>(kOld));
  std::vector<int32_t> i32(c.count, static_cast<int32_t>(kOld));
  std::vector<float> r32(c.count, static_cast<float>(kOld));
  std::vector<double> r64(c.count, kOld);
  std::vector<Item> items;
  for (int i = 0; i < c.count; ++i) {
    switch (c.type) {
      case ItemType::kInt16:
        items.push_back(Int16Item(&i16[i]));
        break;
      case ItemType::kInt32:
        items.push_back(Int32Item(&i32[i]));
        break;
      case ItemType::kReal32:
        items.push_back(Real32Item(&r32[i]));
        break;
      case ItemType::kReal64:
        items.push_back(Real64Item(&r64[i]));
        break;
    }
  }
  // The read gets the exact copy rather than c.text, because the std::string's storage ends in a
  // NUL.
  const auto text = ExactCopy(c.text);
  *code =
      ReadFromText(text.get(), static_cast<std::ptrdiff_t>(c.text.size()), items.data(), c.count);
  switch (c.type) {
    case ItemType::kInt16:
      return {i16.begin(), i16.end()};
    case ItemType::kInt32:
      return {i32.begin(), i32.end()};
    case ItemType::kReal32:
      return {r32.begin(), r32.end()};
    case ItemType::kReal64:
      break;
  }
  // kReal64 leaves the switch with break and ends up here.
  return r64;
}

// For 32-bit reals the expected double is first rounded to float, so 0.1 is compared with 0.1f. A
// NaN matches any NaN. Other values must also match in sign bit, which separates -0.0 from +0.0.
void ExpectSameValues(const Case& c, const std::vector<double>& got) {
  ASSERT_EQ(got.size(), c.want.size()) << c;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const double want = c.type == ItemType::kReal32 ? static_cast<float>(c.want[i]) : c.want[i];
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got[i])) << c << " item " << i;
    } else {
      EXPECT_EQ(got[i], want) << c << " item " << i;
      EXPECT_EQ(std::signbit(got[i]), std::signbit(want)) << c << " item " << i;
    }
  }
}

// Each INSTANTIATE list below runs ReadsItems once for every Case it holds.
class ReaderTest : public testing::TestWithParam<Case> {};

TEST_P(ReaderTest, ReadsItems) {
  const Case& c = GetParam();
  int code = 0;
  const std::vector<double> got = ReadCase(c, &code);
  EXPECT_EQ(code, c.code) << c;
  ExpectSameValues(c, got);
}

constexpr ItemType I16 = ItemType::kInt16;
constexpr ItemType I32 = ItemType::kInt32;
constexpr ItemType R32 = ItemType::kReal32;
constexpr ItemType R64 = ItemType::kReal64;

// Blanks, tabs and commas separate values. Two commas, or a comma before the first value, make a
// null that keeps kOld. A slash ends the read and keeps the remaining items as they were. When the
// text runs out first, the items already read are written and the result is kEndOfText. A
// character such as ";" is kBadCharacter. Text after the last needed item ("12 abc") is not looked
// at.
INSTANTIATE_TEST_SUITE_P(
    Separators, ReaderTest,
    testing::Values(
        Case{"3 4", R64, 2, kOk, {3, 4}}, Case{"3,4", R64, 2, kOk, {3, 4}},
        Case{"3 , 4", R64, 2, kOk, {3, 4}}, Case{"\t3\t\t4", R64, 2, kOk, {3, 4}},
        Case{"3,,4", R64, 3, kOk, {3, kOld, 4}}, Case{",5", R64, 2, kOk, {kOld, 5}},
        Case{" , ,7", I32, 3, kOk, {kOld, kOld, 7}}, Case{"1 2/", R64, 4, kOk, {1, 2, kOld, kOld}},
        Case{"1,2 / 3", I32, 4, kOk, {1, 2, kOld, kOld}}, Case{"/", I32, 1, kOk, {kOld}},
        Case{"12 abc", I32, 1, kOk, {12}}, Case{"12 abc", I32, 2, kBadCharacter, {12, kOld}},
        Case{"", R64, 1, kEndOfText, {kOld}}, Case{"   \t ", R64, 1, kEndOfText, {kOld}},
        Case{"1 2", I16, 3, kEndOfText, {1, 2, kOld}}, Case{"1,", I16, 2, kEndOfText, {1, kOld}},
        Case{"3;4", I32, 1, kBadCharacter, {kOld}}, Case{"1 2 3", I32, 0, kOk, {}}));

// n*v fills n items with v, and n* fills n nulls. A repeat that outlasts count stops at count,
// even when its digits overflow every integer type. The count must be plain positive digits, so
// "0*", "*5", "2a*" and "+2*" give kBadRepeatCount. A quoted value gives kTextValue whether
// repeated or not.
INSTANTIATE_TEST_SUITE_P(
    RepeatsAndTextValues, ReaderTest,
    testing::Values(
        Case{"2*0.5", R64, 2, kOk, {0.5, 0.5}}, Case{"3*7", I32, 2, kOk, {7, 7}},
        Case{"2*", R64, 2, kOk, {kOld, kOld}}, Case{"2*,5", R64, 3, kOk, {kOld, kOld, 5}},
        Case{"1 2*4 5", I32, 4, kOk, {1, 4, 4, 5}}, Case{"2*4", I32, 3, kEndOfText, {4, 4, kOld}},
        Case{"2*1.5", I32, 2, kBadCharacter, {kOld, kOld}},
        Case{"0*5", R64, 1, kBadRepeatCount, {kOld}}, Case{"*5", R64, 1, kBadRepeatCount, {kOld}},
        Case{"2a*5", R64, 1, kBadRepeatCount, {kOld}},
        Case{"+2*5", R64, 1, kBadRepeatCount, {kOld}}, Case{"2*3*4", R64, 1, kBadCharacter, {kOld}},
        Case{"99999999999999999999*1", I32, 3, kOk, {1, 1, 1}},
        Case{"'abc'", R64, 1, kTextValue, {kOld}}, Case{"1 \"x y\"", R64, 2, kTextValue, {1, kOld}},
        Case{"2*'a'", I32, 1, kTextValue, {kOld}}));

// Any run of blanks, signs and zeros before the first other digit is filler, and any "-" in it
// makes the value negative: "--7" is -7, "0-+5" is -5, and a lone sign is 0. A sign after a digit
// is kBadCharacter. The range is the item's own type, so "5 70000" keeps the 5 and fails on the
// second item.
INSTANTIATE_TEST_SUITE_P(
    Integers, ReaderTest,
    testing::Values(
        Case{"+7", I32, 1, kOk, {7}}, Case{"--7", I32, 1, kOk, {-7}}, Case{"-", I32, 1, kOk, {0}},
        Case{"+", I16, 1, kOk, {0}}, Case{"000", I32, 1, kOk, {0}},
        Case{"-0012", I32, 1, kOk, {-12}}, Case{"0-+5", I32, 1, kOk, {-5}},
        Case{"1.5", I32, 1, kBadCharacter, {kOld}}, Case{"1e3", I32, 1, kBadCharacter, {kOld}},
        Case{"12a", I32, 1, kBadCharacter, {kOld}}, Case{"1-2", I32, 1, kBadCharacter, {kOld}},
        Case{"(1", I32, 1, kBadCharacter, {kOld}}, Case{"2147483647", I32, 1, kOk, {2147483647}},
        Case{"-2147483648", I32, 1, kOk, {-2147483648.0}},
        Case{"2147483648", I32, 1, kIntegerRange, {kOld}},
        Case{"-2147483649", I32, 1, kIntegerRange, {kOld}},
        Case{"123456789012345678901234567890", I32, 1, kIntegerRange, {kOld}},
        Case{"32767", I16, 1, kOk, {32767}}, Case{"-32768", I16, 1, kOk, {-32768}},
        Case{"32768", I16, 1, kIntegerRange, {kOld}},
        Case{"5 70000", I16, 2, kIntegerRange, {5, kOld}}));

// D, E and Q, in either case, start the exponent, and so does a sign after the digits. An exponent
// with no digits is 0. A value with no significant digit is +0. INF and NAN must be the whole
// value, after at most one sign. Overflow gives kRealRange, while underflow below the smallest
// value gives 0.
INSTANTIATE_TEST_SUITE_P(
    Reals, ReaderTest,
    testing::Values(
        Case{"1.5", R64, 1, kOk, {1.5}}, Case{"1000", R64, 1, kOk, {1000}},
        Case{"1d3", R64, 1, kOk, {1000}}, Case{"1Q3", R64, 1, kOk, {1000}},
        Case{"1e3", R32, 1, kOk, {1000}}, Case{"2.5q-1", R64, 1, kOk, {0.25}},
        Case{".5", R64, 1, kOk, {0.5}}, Case{"5.", R64, 1, kOk, {5}},
        Case{"-.25", R64, 1, kOk, {-0.25}}, Case{"00.5e1", R64, 1, kOk, {5}},
        Case{"0.00125", R64, 1, kOk, {0.00125}}, Case{"1.5-3", R64, 1, kOk, {1.5e-3}},
        Case{"2+4", R64, 1, kOk, {2e4}}, Case{"2.5E", R64, 1, kOk, {2.5}},
        Case{"2.5e+", R64, 1, kOk, {2.5}}, Case{"2.5-", R64, 1, kOk, {2.5}},
        Case{"-0.0E7", R64, 1, kOk, {0.0}}, Case{"E5", R64, 1, kOk, {0}},
        Case{".", R64, 1, kOk, {0}}, Case{"-", R32, 1, kOk, {0}}, Case{"--7", R64, 1, kOk, {-7}},
        Case{"INF", R64, 1, kOk, {kInf}}, Case{"iNf", R32, 1, kOk, {kInf}},
        Case{"-inf", R64, 1, kOk, {-kInf}}, Case{"NaN", R64, 1, kOk, {kNan}},
        Case{"-nan", R32, 1, kOk, {kNan}}, Case{"INFINITY", R64, 1, kBadCharacter, {kOld}},
        Case{"1.2.3", R64, 1, kBadCharacter, {kOld}}, Case{"1e3e4", R64, 1, kBadCharacter, {kOld}},
        Case{"1e5.3", R64, 1, kBadCharacter, {kOld}}, Case{"1e+-3", R64, 1, kBadCharacter, {kOld}},
        Case{"1.5x", R64, 1, kBadCharacter, {kOld}}, Case{"(1.0", R64, 1, kBadCharacter, {kOld}},
        Case{std::string("1\0", 2), R64, 1, kBadCharacter, {kOld}},
        Case{"1\xb5", R64, 1, kBadCharacter, {kOld}},
        // 17 (64-bit) and 10 (32-bit) significant digits take part; the rest
        // only place the point. Rounding all digits would give the next value up.
        Case{"1.0000000000000001111", R64, 1, kOk, {1.0}}, Case{"1.0000000599", R32, 1, kOk, {1.0}},
        Case{"123456789012345678901", R64, 1, kOk, {1.2345678901234567e20}},
        Case{"0.1", R32, 1, kOk, {0.1f}}, Case{"0.1", R64, 1, kOk, {0.1}},
        Case{"1.7976931348623157e308", R64, 1, kOk, {1.7976931348623157e308}},
        Case{"1.7976931348623159e308", R64, 1, kRealRange, {kOld}},
        Case{"-1e309", R64, 1, kRealRange, {kOld}},
        Case{"3.4028235e38", R32, 1, kOk, {3.4028234663852886e38}},
        Case{"3.5e38", R32, 1, kRealRange, {kOld}},
        Case{"1e99999999999999999999", R64, 1, kRealRange, {kOld}},
        Case{"1e-310", R64, 1, kOk, {1e-310}}, Case{"-1e-400", R64, 1, kOk, {0.0}},
        Case{"1e-99999999999999999999", R32, 1, kOk, {0.0}},
        Case{"1 1e400 2", R64, 3, kRealRange, {1, kOld, kOld}}));

// The repeated value is converted for each item's own type.
TEST(ReaderMixedTypes, RepeatedValueFailsOnTheItemItDoesNotFit) {
  // wide is written before narrow fails, so an item before the failing one keeps the value stored
  // in it.
  int32_t wide = 0;
  int16_t narrow = 5;
  Item items[] = {Int32Item(&wide), Int16Item(&narrow)};
  const std::string text = "2*70000";
  EXPECT_EQ(ReadFromText(text.data(), static_cast<std::ptrdiff_t>(text.size()), items, 2),
            kIntegerRange);
  EXPECT_EQ(wide, 70000);
  EXPECT_EQ(narrow, 5);
}

// Null text reads nothing even with length 3. A length shorter than the text is respected.
TEST(ReaderBounds, NegativeLengthAndNullTextReadNothing) {
  double value = kOld;
  Item item = Real64Item(&value);
  EXPECT_EQ(ReadFromText("1", -5, &item, 1), kEndOfText);
  EXPECT_EQ(ReadFromText(nullptr, 3, &item, 1), kEndOfText);
  EXPECT_EQ(ReadFromText("12", 1, &item, 1), kOk);  // only the given length counts
  EXPECT_EQ(value, 1);
}

// items_read counts the items filled, left null, or passed over by a slash before the read ended.
// "1,,3" with count 5 gives 3, and "2*" with count 4 gives 2.
TEST(ReaderArray, CountsTheItemsReadBeforeTheEnd) {
  struct ArrayCase {
    std::string text;
    int count;
    int code;
    int items_read;
  };
  const ArrayCase cases[] = {
      {"1 2 3", 5, kEndOfText, 3}, {"1 2 x 4", 5, kBadCharacter, 2},
      {"1,,3", 5, kEndOfText, 3},  {"1 /", 5, kOk, 5},
      {"1 2 3", 2, kOk, 2},        {"2*", 4, kEndOfText, 2},
      {"", 3, kEndOfText, 0},      {"1", 0, kOk, 0},
  };
  for (const ArrayCase& c : cases) {
    // At least one element, so values.data() points into an array even when count is 0.
    std::vector<double> values(static_cast<std::size_t>(std::max(c.count, 1)), kOld);
    int items_read = -1;
    const auto text = ExactCopy(c.text);
    EXPECT_EQ(ReadArrayFromText(text.get(), static_cast<std::ptrdiff_t>(c.text.size()),
                                ItemType::kReal64, values.data(), c.count, &items_read),
              c.code)
        << c.text;
    EXPECT_EQ(items_read, c.items_read) << c.text;
  }
}

}  // namespace
}  // namespace tarsel::numread
