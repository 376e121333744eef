/*
 * Checks how numbers become text and back. NumberText writes up to 15 significant digits with no
 * leading zero, and switches to an E form outside the fixed range. SignedNumberText puts a blank
 * where the minus sign would go. ValueText writes the editor's mantissa-and-exponent form.
 * LeadingNumber reads the number at the start of a text. The last two tests feed NumberText's
 * output into LeadingNumber and require the same value, or the same text, back.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarsel {
namespace {

// One input value and the exact text expected for it.
struct TextCase {
  double value;
  const char* text;
};

const TextCase kNumberTexts[] = {
    {0, "0"},
    {-0.0, "0"},
    {1, "1"},
    {-1, "-1"},
    {0.5, ".5"},
    {-0.25, "-.25"},
    {100, "100"},
    {12.5, "12.5"},
    {0.01, ".01"},
    {0.0001, ".0001"},
    {0.00001, "1E-05"},
    {-0.000025, "-2.5E-05"},
    {2.5e20, "2.5E+20"},
    {1e15, "1E+15"},
    {123456789012345, "123456789012345"},
    {999999999999999.9, "1E+15"},
    {1e100, "1E+100"},
    {1e-300, "1E-300"},
    {1.0 / 3, ".333333333333333"},
    {2.0 / 3, ".666666666666667"},
    {0.1 + 0.2, ".3"},
    {2 * 0.01 * 3.14159265358979, ".0628318530717958"},
    {278332379, "278332379"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    // Rounded to nearest, the largest doubles would be written beyond the
    // range of a double: they are rounded toward zero.
    {std::numeric_limits<double>::max(), "1.79769313486231E+308"},
    {-std::numeric_limits<double>::max(), "-1.79769313486231E+308"},
    {1.797693134862315e308, "1.79769313486231E+308"},
    {1.797693134862314e308, "1.79769313486231E+308"},
    {1.79769313486229e308, "1.79769313486229E+308"},
};

// Each text must match exactly. NaN is checked outside the table.
TEST(NumberText, Table) {
  for (const TextCase& c : kNumberTexts) {
    EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
  }
  EXPECT_EQ(NumberText(std::nan("")), "NAN");
}

// A non-negative number takes a blank in the sign's place, so 0.01 gives " .01". A negative keeps
// only its "-".
TEST(NumberText, SignedFormKeepsTheBlankOfNonNegativeNumbers) {
  EXPECT_EQ(SignedNumberText(0.01), " .01");
  EXPECT_EQ(SignedNumberText(0), " 0");
  EXPECT_EQ(SignedNumberText(-0.5), "-.5");
}

// The editor's value format "0.##########e+0".
const TextCase kValueTexts[] = {
    {1.5, "1.5e+0"},
    {1, "1.e+0"},
    {-0.00025, "-2.5e-4"},
    {0, "0.e+0"},
    {-0.0, "0.e+0"},
    {10, "1.e+1"},
    {0.01, "1.e-2"},
    {123456789012.0, "1.2345678901e+11"},
    {9.99999999999, "1.e+1"},  // rounded to ten places, then carried
    {1e-300, "1.e-300"},
    {6.02214076e23, "6.02214076e+23"},
    {-1.0 / 3, "-3.3333333333e-1"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
};

// The mantissa has at most ten decimals and always a point, as in "1.e+0". The exponent has a sign
// and no padding. 9.99999999999 rounds to 10 at ten places and carries to "1.e+1".
TEST(ValueText, Table) {
  for (const TextCase& c : kValueTexts) {
    EXPECT_EQ(ValueText(c.value), c.text) << "value " << c.value;
  }
  EXPECT_EQ(ValueText(std::nan("")), "NAN");
}

// A text and the number LeadingNumber must read from its start.
struct LeadingCase {
  const char* text;
  double value;
};

// Blanks inside the number are skipped ("1 2 3" gives 123, "- 5" gives -5) and reading stops at
// the first other character. A text with no digits gives 0. "d" serves as an exponent letter, so
// "3d2" gives 300, and an exponent with no digits is dropped. Overflow gives an infinity and
// underflow gives zero. INF is read in any case but not when a letter or digit follows.
const LeadingCase kLeadingNumbers[] = {
    {"", 0},
    {"abc", 0},
    {"  12", 12},
    {"1 2 3", 123},
    {"-.25", -0.25},
    {"+7", 7},
    {"- 5", -5},
    {"1.5.3", 1.5},
    {".5,", 0.5},
    {"2.5E+20", 2.5e20},
    {"1E-05", 1e-5},
    {"1e", 1},
    {"1e+", 1},
    {"3d2", 300},
    {"12abc", 12},
    {"--7", 0},
    {".", 0},
    {"1,2", 1},
    {" 3 (Hx0", 3},
    {"7;", 7},
    {"1e999", std::numeric_limits<double>::infinity()},
    {"-1e999", -std::numeric_limits<double>::infinity()},
    {"1e-999", 0},
    // Beyond the range without an exponent, or with one that brings it back.
    {"1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000",
     std::numeric_limits<double>::infinity()},
    {"-.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000001",
     -0.0},
    {"0.000001e-320", 0},
    {"123e400", std::numeric_limits<double>::infinity()},
    // The texts NumberText writes for the infinities, in any case.
    {"INF", std::numeric_limits<double>::infinity()},
    {"-INF", -std::numeric_limits<double>::infinity()},
    {" - inf ", -std::numeric_limits<double>::infinity()},
    {"+Inf,0", std::numeric_limits<double>::infinity()},
    {"INF;", std::numeric_limits<double>::infinity()},
    {"INFO", 0},
    {"INF5", 0},
    {"IN", 0},
};

// EXPECT_EQ treats -0.0 and 0 as equal, so these cases do not check the sign of a zero result.
TEST(LeadingNumber, Table) {
  for (const LeadingCase& c : kLeadingNumbers) {
    EXPECT_EQ(LeadingNumber(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

// NAN is read in any case, with a sign and with text after a blank. "NANA" gives 0 because a
// letter follows.
TEST(LeadingNumber, ReadsNotANumberAsWritten) {
  for (const char* text : {"NAN", "nan", "-NaN", " NAN !"})
    EXPECT_TRUE(std::isnan(LeadingNumber(text))) << text;
  EXPECT_EQ(LeadingNumber("NANA"), 0);
}

// Each value needs at most 15 significant digits, so its text reads back to the identical double.
// NaN is tested with isnan because it never compares equal.
TEST(NumberText, ReadsBackExactlyAt15Digits) {
  for (double v :
       {0.5, -0.25, 1e-5, 2.5e20, 123.456, 6.02214076e23, 0.0628318530717958,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(LeadingNumber(NumberText(v)), v) << NumberText(v);
  }
  EXPECT_TRUE(std::isnan(LeadingNumber(NumberText(std::nan("")))));
}

// The text of the largest doubles reads back as a double, whose text is the
// same again.
TEST(NumberText, TheLargestDoublesReadBackWithinRange) {
  // Walks down from the largest double eight times with nextafter. Each text must read back finite
  // and print the same again, which the rounding toward zero in the table makes possible.
  double v = std::numeric_limits<double>::max();
  for (int step = 0; step < 8; ++step, v = std::nextafter(v, 0.0)) {
    for (const double x : {v, -v}) {
      const double back = LeadingNumber(NumberText(x));
      EXPECT_TRUE(std::isfinite(back)) << NumberText(x);
      EXPECT_EQ(NumberText(back), NumberText(x));
    }
  }
}

}  // namespace
}  // namespace tarsel
