// Numbers in the front-end's files under a German desktop: QApplication takes
// the C library's numeric locale from LANG (decimal comma), and the files
// must still say "." and read back the same values.
//
// The locale is made here with localedef into a private directory (LOCPATH),
// so the test never depends on what the machine has installed; when it
// cannot be made the test fails instead of running under the C locale.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>

#include "application_tests.h"
#include "mi_file_fixture.h"
#include "number_text.h"

namespace tarsel {
namespace {

TEST(GermanLocale, IsInForce) {
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST(GermanLocale, NumberTextsKeepTheirPoint) {
  EXPECT_EQ(NumberText(1.5), "1.5");
  EXPECT_EQ(NumberText(-0.25), "-.25");
  EXPECT_EQ(NumberText(0.0628318530717958), ".0628318530717958");
  EXPECT_EQ(NumberText(2.5e20), "2.5E+20");
  EXPECT_EQ(NumberText(-2.5e-5), "-2.5E-05");
  EXPECT_EQ(SignedNumberText(0.01), " .01");
  EXPECT_EQ(LeadingNumber(" 1.5"), 1.5);
  EXPECT_EQ(LeadingNumber("2,5"), 2);  // a comma ends the number
  EXPECT_EQ(LeadingNumber(".125E1"), 1.25);
}

using GermanLocaleFiles = MIFileTest;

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
  EXPECT_NE(text.find("\r\nTIME STEP ;  .01* 2 * PI\r\n.0628318530717958\r\n"), std::string::npos)
      << text;

  ASSERT_EQ(ReadMIFile(Core().MISetDir + "walk.mi", 2), 0);
  const MIRecord& back = Core().MITable(2);
  EXPECT_EQ(back.J(1, 2, 0), 1.25);
  EXPECT_EQ(back.J(1, 2, 2), -0.5);
  EXPECT_EQ(back.Field(1, kHx0), 0.75);
  EXPECT_EQ(back.Field(2, kOmegaZ), 3.5e-7);
  EXPECT_DOUBLE_EQ(back.TimeStep, 0.01);
  EXPECT_EQ(back.TimeStepMode, 1);
}

// de_DE.UTF-8 compiled into `dir`; false when localedef is missing or fails.
bool MakeGermanLocale(const std::string& dir) {
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return status != -1 && std::filesystem::exists(dir + "/de_DE.UTF-8/LC_NUMERIC");
}

}  // namespace
}  // namespace tarsel

int main(int argc, char** argv) {
  char locale_dir[] = "/tmp/tarsel-locale.XXXXXX";
  if (mkdtemp(locale_dir) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  if (!tarsel::MakeGermanLocale(locale_dir)) {
    std::fprintf(stderr,
                 "Cannot make the locale de_DE.UTF-8 with localedef (packages libc-bin and "
                 "locales): this test needs a locale with a decimal comma.\n");
    std::filesystem::remove_all(locale_dir);
    return 1;
  }
  // As a German desktop starts the application.
  setenv("LOCPATH", locale_dir, 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int result = tarsel::testing::RunAllTestsInApplication(argc, argv);
  std::filesystem::remove_all(locale_dir);
  return result;
}
