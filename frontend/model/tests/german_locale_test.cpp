// Numbers in the front-end's files under a German desktop: QApplication takes
// the C library's numeric locale from LANG (decimal comma), and the files
// must still say "." and read back the same values.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "german_locale.h"
#include "mi_file_fixture.h"
#include "number_text.h"

namespace tarsel {
namespace {

// The tests below only prove something when the decimal point really is a comma. main is what puts
// the locale in force.
TEST(GermanLocale, IsInForce) {
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST(GermanLocale, NumberTextsKeepTheirPoint) {
  // NumberText drops the zero before the point and writes exponents as E with a sign and two
  // digits.
  EXPECT_EQ(NumberText(1.5), "1.5");
  EXPECT_EQ(NumberText(-0.25), "-.25");
  EXPECT_EQ(NumberText(0.0628318530717958), ".0628318530717958");
  EXPECT_EQ(NumberText(2.5e20), "2.5E+20");
  EXPECT_EQ(NumberText(-2.5e-5), "-2.5E-05");
  // SignedNumberText writes a blank in place of a plus sign.
  EXPECT_EQ(SignedNumberText(0.01), " .01");
  // ValueText writes one digit before the point and a lower-case e with an unpadded exponent. 1 is
  // written "1.e+0".
  EXPECT_EQ(ValueText(0.025), "2.5e-2");
  EXPECT_EQ(ValueText(1), "1.e+0");
  EXPECT_EQ(ValueText(-1.0 / 3), "-3.3333333333e-1");
  EXPECT_EQ(LeadingNumber(" 1.5"), 1.5);
  // The comma is not a decimal point to LeadingNumber, so "2,5" reads as 2.
  EXPECT_EQ(LeadingNumber("2,5"), 2);  // a comma ends the number
  EXPECT_EQ(LeadingNumber(".125E1"), 1.25);
}

using GermanLocaleFiles = MIFileTest;

// The written lines must hold "." under the comma locale, and reading the file into slot 2 must
// give the same values.
TEST_F(GermanLocaleFiles, MicroInstructionFilesSayPointAndReadBackTheSameValues) {
  MIRecord& r = Slot(1, "walk.mi");
  r.J(1, 2, 0) = 1.25;
  r.J(1, 2, 2) = -0.5;
  r.Field(1, kHx0) = 0.75;
  r.Field(2, kOmegaZ) = 3.5e-7;
  r.TimeStep = 0.01;
  r.TimeStepMode = 1;
  ASSERT_EQ(WriteMIFile(1), 0);
  const std::string text = FileText("walk.mi");
  EXPECT_NE(text.find("\r\n1,2, 1.25,0,-.5,  ! Jx, Jy, Jz \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n.75, 0, 0, 0, "), std::string::npos) << text;
  EXPECT_NE(text.find(", 3.5E-07, 0, 0, 0, \r\n"), std::string::npos) << text;
  // The mode-1 value is 0.01 × 2π in 15 digits.
  EXPECT_NE(text.find("\r\nTIME STEP ;  .01* 2 * PI\r\n.0628318530717958\r\n"), std::string::npos)
      << text;

  ASSERT_EQ(ReadMIFile(Core().MISetDir + "walk.mi", 2), 0);
  const MIRecord& back = Core().MITable(2);
  EXPECT_EQ(back.J(1, 2, 0), 1.25);
  EXPECT_EQ(back.J(1, 2, 2), -0.5);
  EXPECT_EQ(back.Field(1, kHx0), 0.75);
  EXPECT_EQ(back.Field(2, kOmegaZ), 3.5e-7);
  // TimeStep is compared to within four units in the last place, not exactly.
  EXPECT_DOUBLE_EQ(back.TimeStep, 0.01);
  EXPECT_EQ(back.TimeStepMode, 1);
}

}  // namespace
}  // namespace tarsel

// This main replaces the usual test main, so every test of this binary runs under the German
// locale.
int main(int argc, char** argv) {
  return tarsel::testing::RunAllTestsUnderGermanLocale(argc, argv);
}
