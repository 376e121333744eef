// Issue 10: every number the engine writes or reads is the same whatever the
// C library's numeric locale (the front-end's QApplication sets it from the
// user's environment). A German locale is made for the test with localedef;
// a test that cannot make it fails instead of passing under the C locale.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "io/fields.h"
#include "korvex_harness.h"
#include "model/numerics.h"

namespace korvex_test {
namespace {

// Makes de_DE.UTF-8 (decimal comma) under a private LOCPATH; true when
// setlocale accepted it and its decimal point is ",".
bool UseGermanLocale(std::string* why) {
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/korvex-locale.XXXXXX";
    if (mkdtemp(tmpl) == nullptr) {
      *why = "mkdtemp failed";
      return false;
    }
    dir = tmpl;
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      *why = "localedef -i de_DE -f UTF-8 failed (is the locales package installed?)";
      return false;
    }
    setenv("LOCPATH", dir.c_str(), 1);
  }
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    *why = "setlocale(LC_ALL, de_DE.UTF-8) refused the locale made in " + dir;
    return false;
  }
  if (std::string(std::localeconv()->decimal_point) != ",") {
    *why = "the locale made has no decimal comma";
    return false;
  }
  return true;
}

void UseCLocale() {
  std::setlocale(LC_ALL, "C");
}

class EngineLocale : public EngineTest {
 protected:
  void TearDown() override {
    UseCLocale();
    EngineTest::TearDown();
  }
  // Every file of the working directory by name, the log's timings masked.
  static std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name.find(".mi") != std::string::npos || name.find(".tsp") != std::string::npos)
        continue;
      std::string text = Text(name);
      if (name == "korvexdll.log") {
        std::string masked;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
          for (const char* prefix : {" init      :", " diag      :", " exact     :", " H         :",
                                     " exp_H     :", " operation :", " Total CPU :"}) {
            if (line.rfind(prefix, 0) == 0 && line.size() >= 27)
              line.replace(12, 15, "#");
          }
          masked += line + "\n";
        }
        text = masked;
      }
      files[name] = text;
    }
    return files;
  }
  static void RemoveResults() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name.find(".mi") == std::string::npos && name.find(".tsp") == std::string::npos)
        std::filesystem::remove(entry.path());
    }
  }
  // A whole run through libkorvex.so with result files: decimal numbers in
  // the input (read), exact ties and values beyond 2^52 after scaling in
  // the fixed fields (written).
  static std::map<std::string, std::string> WholeRun() {
    RemoveResults();
    Caller c;
    c.no_output = 0;
    c.step_mode = 0;
    c.Start("prog.tsp");
    c.RunToEnd();
    EXPECT_EQ(c.status, 0);
    return Files();
  }
};

TEST_F(EngineLocale, WholeRunIsByteIdenticalUnderADecimalCommaLocale) {
  Write("a.mi",
        "HEISENBERG INTERACTION\n1 2 0.015625 -0.046875 1.25\n2 3 0.5 0.25 0.125\nEND\n"
        "SPIN : 1\n0.75 0.125 2.5 0.015625 0 0 0.5\nEND\n"
        "NUMBER OF FIELD STEPS\n2\nEND\n"
        "NUMBER OF INTERMEDIATE TIME STEPS\n3\nEND\n"
        "TIME STEP\n0.00048828125\nEND\n");
  Write("b.mi",
        "HEISENBERG INTERACTION\n1 3 1.5E-1 2.5e+0 0.75\nEND\n"
        "TIME STEP\n750000.5\nEND\n");
  Write("prog.tsp", "!locale\n@a.mi\n@b.mi\n@a.mi\n");
  UseCLocale();
  const auto c_files = WholeRun();
  std::string why;
  ASSERT_TRUE(UseGermanLocale(&why)) << why;
  const auto de_files = WholeRun();
  UseCLocale();
  ASSERT_GE(c_files.size(), 6u) << "log, final.state, final_state.out, state.out, 3 qubit files";
  EXPECT_EQ(c_files.size(), de_files.size());
  for (const auto& [name, text] : c_files) {
    ASSERT_TRUE(de_files.count(name)) << name;
    EXPECT_EQ(de_files.at(name), text) << name;
  }
  // The run really read and wrote decimals and large values.
  EXPECT_NE(c_files.at("korvexdll.log").find("0.01562"), std::string::npos);
  EXPECT_NE(c_files.at("korvexdll.log").find("0.0004882812"), std::string::npos);
  EXPECT_NE(c_files.at("qubit01.out").find("750000.5000000000"), std::string::npos);
}

// The free lines (the %G-like reals of a failed norm check).
TEST(EngineLocaleFields, FreeLinesAndLargeFixedValuesKeepTheDecimalPoint) {
  class Collect : public korvex::LineOut {
   public:
    void Line(const char* text, std::size_t length) override { lines.emplace_back(text, length); }
    std::vector<std::string> lines;
  } out;
  std::string why;
  ASSERT_TRUE(UseGermanLocale(&why)) << why;
  const korvex::FieldValue items[] = {
      korvex::FieldValue::Text("<psi(t)|psi(t)> ="), korvex::FieldValue::Real(1.002001),
      korvex::FieldValue::Real(1.5e-7), korvex::FieldValue::Real(-2.5e300),
      korvex::FieldValue::Real(0.1)};
  korvex::WriteFreeLine(items, out);
  char large[32];
  korvex::FormatReal(123456789.00048828125, 20, 10, large);
  UseCLocale();
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0], " <psi(t)|psi(t)> = 1.002001 1.5E-07 -2.5E+300 0.1");
  EXPECT_EQ(std::string(large), "123456789.0004882812");
}

// The free-line reals are what printf's %.16G writes in the C locale.
TEST(EngineLocaleFields, FreeRealsMatchPrintfInTheCLocale) {
  UseCLocale();
  std::mt19937_64 rng(10);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-330, 330);
  for (int k = 0; k < 20000; ++k) {
    const double v = k < 4 ? (k < 2 ? 0.0 : 1e16) * (k % 2 ? -1 : 1)
                           : std::ldexp(mantissa(rng), exponent(rng) * 3);
    if (std::isinf(v))
      continue;
    class Collect : public korvex::LineOut {
     public:
      void Line(const char* text, std::size_t length) override { line.assign(text, length); }
      std::string line;
    } out;
    const korvex::FieldValue item[] = {korvex::FieldValue::Real(v)};
    korvex::WriteFreeLine(item, out);
    char expected[64];
    std::snprintf(expected, sizeof expected, " %.16G", v);
    ASSERT_EQ(out.line, expected) << v;
  }
}

}  // namespace
}  // namespace korvex_test
