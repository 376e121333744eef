#include "io/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace korvex {
namespace {

class CollectLines : public LineOut {
 public:
  void Line(const char* text, std::size_t length) override { lines.emplace_back(text, length); }
  std::vector<std::string> lines;
};

std::string Real(double v, int w, int d) {
  char buffer[512];
  FormatReal(v, w, d, buffer);
  return buffer;
}

std::string Int(int64_t v, int w, int m = 1) {
  char buffer[512];
  FormatInt(v, w, m, buffer);
  return buffer;
}

std::vector<std::string> Lines(const char* layout, std::vector<FieldValue> values) {
  CollectLines out;
  Layout parsed(layout);
  EXPECT_TRUE(parsed.valid()) << layout;
  WriteLayout(parsed, values, out);
  return out.lines;
}

TEST(FieldFormat, RealFields) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  } cases[] = {
      {1234567890.5, 15, 5, "***************"},
      {-0.000001, 15, 5, "        0.00000"},
      {-0.0, 8, 3, "   0.000"},
      {0.5, 18, 10, "      0.5000000000"},
      {0.5, 4, 3, ".500"},  // no room for the leading 0
      {-0.5, 5, 3, "-.500"},
      {-0.5, 4, 3, "****"},
      {2.5, 4, 0, "  2."},  // an exact tie rounds to the even neighbour
      {-2.5, 4, 0, " -2."},
      {3.5, 4, 0, "  4."},
      {0.015625, 10, 5, "   0.01562"},
      {0.0156249999, 10, 5, "   0.01562"},
      {-1.23456789, 12, 4, "     -1.2346"},
      {123.0, 7, 3, "123.000"},
      {123.0, 6, 3, "******"},
      {0.99999999999, 18, 10, "      1.0000000000"},
      {1e300, 15, 5, "***************"},
      {-12345.678, 20, 10, "   -12345.6780000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Real(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

TEST(FieldFormat, RoundingMatchesExactDecimalValue) {
  // 0.1 is stored slightly above 0.1, 0.3 slightly below: their exact
  // decimal expansions decide, not the shortest text.
  EXPECT_EQ(Real(0.125, 6, 2), "  0.12");  // an exact tie: to even
  EXPECT_EQ(Real(0.375, 6, 2), "  0.38");
  EXPECT_EQ(Real(1.005, 6, 2), "  1.00");  // 1.00499999999999989...
  EXPECT_EQ(Real(2.675, 6, 2), "  2.67");  // 2.67499999999999982...
  for (double v = -3.0; v < 3.0; v += 0.0137) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%18.10f", v);
    // A value that rounds to zero carries no sign.
    bool all_zero = true;
    for (char* c = expected; *c; ++c)
      all_zero = all_zero && !(*c >= '1' && *c <= '9');
    for (char* c = expected; all_zero && *c; ++c) {
      if (*c == '-')
        *c = ' ';
    }
    EXPECT_EQ(Real(v, 18, 10), expected) << v;
  }
}

// Issue 10: an exact tie rounds to the even neighbour at every magnitude, in
// the small-value path as in the large one, in each layout family of the log
// and the result files.
TEST(FieldFormat, ExactTiesRoundToEvenInEveryLayoutFamily) {
  // Couplings (3F15.5): 1/64 and 3/64 are ties at the fifth decimal.
  EXPECT_EQ(
      Lines("(1X I4 '  (' I3 ',' I3 ')' 3F15.5)",
            {FieldValue::Int(1), FieldValue::Int(1), FieldValue::Int(2), FieldValue::Real(0.015625),
             FieldValue::Real(-0.046875), FieldValue::Real(12345678.015625)}),
      (std::vector<std::string>{"    1  (  1,  2)        0.01562       -0.04688 12345678.01562"}));
  // Energy (F15.5).
  EXPECT_EQ(Lines("(/ ' E_0 =' F15.5 ' (exact diag.)')", {FieldValue::Real(-0.015625)}),
            (std::vector<std::string>{"", " E_0 =       -0.01562 (exact diag.)"}));
  EXPECT_EQ(Lines("(/ ' E_0 =' F15.5 ' (exact diag.)')", {FieldValue::Real(-98765432.984375)}),
            (std::vector<std::string>{"", " E_0 =-98765432.98438 (exact diag.)"}));
  // Time step (F20.10): 2^-11 and 3 * 2^-11 are ties at the tenth decimal;
  // 123456789 + 2^-11 takes the large-value path.
  EXPECT_EQ(Lines("(' Time step =' F20.10 /)", {FieldValue::Real(0.00048828125)}),
            (std::vector<std::string>{" Time step =        0.0004882812", ""}));
  EXPECT_EQ(Lines("(' Time step =' F20.10 /)", {FieldValue::Real(0.00146484375)}),
            (std::vector<std::string>{" Time step =        0.0014648438", ""}));
  EXPECT_EQ(Lines("(' Time step =' F20.10 /)", {FieldValue::Real(123456789.00048828125)}),
            (std::vector<std::string>{" Time step =123456789.0004882812", ""}));
  // Records (2I6 9F18.10).
  EXPECT_EQ(Lines("(2I6 9F18.10)",
                  {FieldValue::Int(1), FieldValue::Int(2), FieldValue::Real(0.00048828125),
                   FieldValue::Real(-0.00146484375), FieldValue::Real(1234567.00048828125),
                   FieldValue::Real(-1234567.00146484375)}),
            (std::vector<std::string>{"     1     2      0.0004882812     -0.0014648438"
                                      "1234567.0004882812******************"}));
}

// Every exact tie m / 2^(d+1) (m odd) written with d decimals matches the C
// library's %.*f, below and above 2^52 after scaling.
TEST(FieldFormat, ExactTiesMatchTheCLibrary) {
  for (int d = 1; d <= 12; ++d) {  // F40.0 writes a point, %.0f none
    const double unit = std::ldexp(1.0, -(d + 1));
    for (double whole : {0.0, 1.0, 7.0, 12345.0, 98765432.0, 4503599627.0}) {
      for (int m = 1; m < 40; m += 2) {
        const double v = whole + m * unit;
        if (v - whole != m * unit)
          continue;  // not exact
        for (double value : {v, -v}) {
          char expected[128];
          std::snprintf(expected, sizeof expected, "%40.*f", d, value);
          EXPECT_EQ(Real(value, 40, d), expected) << value << " d=" << d;
        }
      }
    }
  }
}

TEST(FieldFormat, IntegerFields) {
  EXPECT_EQ(Int(7, 2, 2), "07");
  EXPECT_EQ(Int(42, 6), "    42");
  EXPECT_EQ(Int(-42, 4), " -42");
  EXPECT_EQ(Int(-420, 3), "***");
  EXPECT_EQ(Int(1234567, 6), "******");
  EXPECT_EQ(Int(0, 3), "  0");
  EXPECT_EQ(Int(INT64_MIN, 20), "-9223372036854775808");
}

TEST(FieldFormat, TextBlanksAndSlashes) {
  EXPECT_EQ(Lines("(/ ' ==> Reading input data file: ' A)", {FieldValue::Text("a.mi")}),
            (std::vector<std::string>{"", " ==> Reading input data file: a.mi"}));
  EXPECT_EQ(Lines("(/ ' --- Operation number ' I4 ' : ' A ' ---' /)",
                  {FieldValue::Int(1), FieldValue::Text("X.MI")}),
            (std::vector<std::string>{"", " --- Operation number    1 : X.MI ---", ""}));
  EXPECT_EQ(
      Lines("(1X I4 '  (' I3 ',' I3 ')' 3F15.5)",
            {FieldValue::Int(1), FieldValue::Int(1), FieldValue::Int(2), FieldValue::Real(1),
             FieldValue::Real(0), FieldValue::Real(-0.5)}),
      (std::vector<std::string>{"    1  (  1,  2)        1.00000        0.00000       -0.50000"}));
  EXPECT_EQ(Lines("('qubit' I2.2 '.out')", {FieldValue::Int(3)}),
            (std::vector<std::string>{"qubit03.out"}));
  EXPECT_EQ(Lines("(' ')", {}), (std::vector<std::string>{" "}));
  EXPECT_EQ(Lines("(' \"quoted\" ', 2X, 'end')", {}),
            (std::vector<std::string>{" \"quoted\"   end"}));
}

TEST(FieldFormat, LayoutReusedForLongerLists) {
  // Values beyond the fields start a new line with the first field; the
  // line stops at the first field without a value.
  auto lines =
      Lines("(30X 2F6.2)", {FieldValue::Real(1), FieldValue::Real(2), FieldValue::Real(3)});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(30, ' ') + "  1.00  2.00");
  EXPECT_EQ(lines[1], std::string(30, ' ') + "  3.00");
  EXPECT_EQ(Lines("(2I3)",
                  {FieldValue::Int(0), FieldValue::Int(1), FieldValue::Int(1), FieldValue::Int(2)}),
            (std::vector<std::string>{"  0  1", "  1  2"}));
  // Text after the last value is still written.
  EXPECT_EQ(Lines("(/ ' E_0 =' F15.5 ' (exact diag.)')", {FieldValue::Real(-0.25)}),
            (std::vector<std::string>{"", " E_0 =       -0.25000 (exact diag.)"}));
}

TEST(FieldFormat, MalformedLayoutsAreInvalid) {
  for (const char* layout_text : {"('open", "(Q5)", "(F5)", "(I)", "(F5.99)"}) {
    EXPECT_FALSE(Layout(layout_text).valid()) << layout_text;
  }
}

TEST(FieldFormat, FreeLines) {
  CollectLines out;
  const FieldValue none[1] = {};
  WriteFreeLine(std::span<const FieldValue>(none, 0), out);
  const FieldValue joined[] = {FieldValue::Text(" I/O error inquiring @"),
                               FieldValue::Text("a.mi")};
  WriteFreeLine(joined, out);
  const FieldValue mixed[] = {FieldValue::Text("i,ifail: "), FieldValue::Int(1),
                              FieldValue::Int(3)};
  WriteFreeLine(mixed, out);
  const FieldValue real[] = {FieldValue::Text("<psi(t)|psi(t)> ="), FieldValue::Real(0.5)};
  WriteFreeLine(real, out);
  EXPECT_EQ(out.lines, (std::vector<std::string>{" ", "  I/O error inquiring @a.mi",
                                                 " i,ifail:            1           3",
                                                 " <psi(t)|psi(t)> = 0.5"}));
}

}  // namespace
}  // namespace korvex
