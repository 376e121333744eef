// The entry points of liblexnum.so, loaded by name as the front-end loads them.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lexnum.h"
#include "numread.h"

namespace {

// Holds one handle on the shared library for each test fixture. The library is looked for in the
// directory named by TARSEL_BIN_DIR, or in the current directory when that variable is unset.
class Lexnum {
 public:
  Lexnum() {
    const char* dir = std::getenv("TARSEL_BIN_DIR");
    const std::string path = std::string(dir != nullptr ? dir : ".") + "/liblexnum.so";
    // RTLD_NOW resolves every symbol at load time, so a library with an unresolved reference fails
    // here and SetUp reports it. RTLD_LOCAL keeps the library's symbols out of the global
    // namespace.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // The handle is closed only when dlopen succeeded; after a failed load it is null.
  ~Lexnum() {
    if (handle_ != nullptr) {
      dlclose(handle_);
    }
  }
  bool Loaded() const { return handle_ != nullptr; }

  // Looks up a symbol by name and casts it to the function type the caller names. A missing name
  // gives null, and the tests check for that before calling. Get<void> is used only to test that a
  // name exists.
  template <typename Function>
  Function* Get(const char* name) const {
    return reinterpret_cast<Function*>(dlsym(handle_, name));
  }

 private:
  void* handle_ = nullptr;
};

class LexnumTest : public testing::Test {
 protected:
  // Stops the test when the library did not load, and dlerror supplies the loader's last error
  // message.
  void SetUp() override { ASSERT_TRUE(lib_.Loaded()) << dlerror(); }
  Lexnum lib_;
};

// The text in a buffer of exactly its length: the entry points need no terminator.
std::vector<char> Chars(const std::string& text) {
  // No NUL is appended, so the entry point sees only text.size() characters.
  return {text.begin(), text.end()};
}

// The entry points take the length as a 32-bit integer.
int32_t Length(const std::vector<char>& text) {
  return static_cast<int32_t>(text.size());
}

// The ierr a case expects: exactly 0, exactly 1, any positive code, or any negative code.
enum class Ierr { kZero, kOne, kPositive, kNegative };

void ExpectIerr(int32_t ierr, Ierr want, const std::string& text) {
  switch (want) {
    case Ierr::kZero:
      EXPECT_EQ(ierr, 0) << text;
      break;
    case Ierr::kOne:
      EXPECT_EQ(ierr, 1) << text;
      break;
    case Ierr::kPositive:
      EXPECT_GT(ierr, 0) << text;
      break;
    case Ierr::kNegative:
      EXPECT_LT(ierr, 0) << text;
      break;
  }
}

// Each of the eight names must resolve. The loop goes on after a missing name, so every missing
// one is reported.
TEST_F(LexnumTest, ExportsAllEightEntryPoints) {
  for (const char* name :
       {"integer2_number_dll", "integer4_number_dll", "float4_number_dll", "float8_number_dll",
        "integer4_vector_dll", "float4_vector_dll", "float8_vector_dll", "long_path_name_dll"}) {
    EXPECT_NE(lib_.Get<void>(name), nullptr) << name;
  }
}

template <typename T>
struct NumberCase {
  std::string text;
  Ierr ierr;
  T value;  // what the value argument holds afterwards; it starts at kStart
};

// Each output argument starts at this value, so an unchanged 99 shows that the call did not write
// it.
constexpr double kStart = 99;

// The cases show ierr 1 whenever the text would also give a second item: a second value, a null
// between two commas, or a slash. The value is then left at kStart. Non-value text after the
// number, as in "2.5 abc", does not count. A lone sign or point reads as 0, while a lone comma is
// a null and leaves the value unwritten.
TEST_F(LexnumTest, Float8NumberAcceptsOneCleanNumber) {
  auto* read = lib_.Get<decltype(float8_number_dll)>("float8_number_dll");
  ASSERT_NE(read, nullptr);
  const NumberCase<double> cases[] = {
      {"2.5", Ierr::kZero, 2.5},
      {"2.5 3", Ierr::kOne, kStart},
      {"2.5x", Ierr::kPositive, kStart},
      {"", Ierr::kNegative, kStart},
      {"   ", Ierr::kNegative, kStart},
      {"2.5 abc", Ierr::kZero, 2.5},
      {"2.5,", Ierr::kZero, 2.5},
      {"2.5,,", Ierr::kOne, kStart},
      {"2.5 /", Ierr::kOne, kStart},
      {"-", Ierr::kZero, 0},
      {".", Ierr::kZero, 0},
      {",", Ierr::kZero, kStart},
      {"1e400", Ierr::kPositive, kStart},
      {"'2'", Ierr::kPositive, kStart},
      {std::string("\0", 1), Ierr::kPositive, kStart},
  };
  // Each case gets a fresh value of kStart and an ierr of -99, so a call that never sets ierr
  // fails the case.
  for (const auto& c : cases) {
    std::vector<char> text = Chars(c.text);
    double value = kStart;
    int32_t ierr = -99;
    // The entry point returns 0 whatever the text; success or failure shows only in ierr.
    EXPECT_EQ(read(&value, &ierr, text.data(), Length(text)), 0);
    ExpectIerr(ierr, c.ierr, c.text);
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// The other scalar entry points are checked against the limits of their own types: 2147483648 is
// past 32 bits, 32768 is past 16 bits, 1e39 is past float, and 1.5 is not an integer. ",12" gives
// ierr 1 because a null followed by 12 makes two items.
TEST_F(LexnumTest, IntegerAndFloat4NumbersFollowTheirTypes) {
  auto* int4 = lib_.Get<decltype(integer4_number_dll)>("integer4_number_dll");
  auto* int2 = lib_.Get<decltype(integer2_number_dll)>("integer2_number_dll");
  auto* real4 = lib_.Get<decltype(float4_number_dll)>("float4_number_dll");
  ASSERT_TRUE(int4 && int2 && real4);
  const NumberCase<int32_t> int4_cases[] = {
      {"1.5", Ierr::kPositive, 99}, {"-12", Ierr::kZero, -12},           {",12", Ierr::kOne, 99},
      {"12,", Ierr::kZero, 12},     {"2147483648", Ierr::kPositive, 99},
  };
  for (const auto& c : int4_cases) {
    std::vector<char> text = Chars(c.text);
    int32_t value = 99;
    int32_t ierr = -99;
    int4(&value, &ierr, text.data(), Length(text));
    ExpectIerr(ierr, c.ierr, c.text);
    EXPECT_EQ(value, c.value) << c.text;
  }
  const NumberCase<int16_t> int2_cases[] = {
      {"-32768", Ierr::kZero, -32768}, {"32768", Ierr::kPositive, 99}, {"7 8", Ierr::kOne, 99}};
  for (const auto& c : int2_cases) {
    std::vector<char> text = Chars(c.text);
    int16_t value = 99;
    int32_t ierr = -99;
    int2(&value, &ierr, text.data(), Length(text));
    ExpectIerr(ierr, c.ierr, c.text);
    EXPECT_EQ(value, c.value) << c.text;
  }
  // The float result is compared exactly, so the read must round to the same float as the literal
  // 0.1f.
  const NumberCase<float> real4_cases[] = {
      {"0.1", Ierr::kZero, 0.1f}, {"1e39", Ierr::kPositive, 99}, {"1 2", Ierr::kOne, 99}};
  for (const auto& c : real4_cases) {
    std::vector<char> text = Chars(c.text);
    float value = 99;
    int32_t ierr = -99;
    real4(&value, &ierr, text.data(), Length(text));
    ExpectIerr(ierr, c.ierr, c.text);
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// Lengths of zero, minus one and the most negative 32-bit value are all read as empty text. ierr
// is negative and the value is untouched, even though the pointer reaches a "5".
TEST_F(LexnumTest, NumberWithNonPositiveLengthReadsNothing) {
  auto* read = lib_.Get<decltype(float8_number_dll)>("float8_number_dll");
  ASSERT_NE(read, nullptr);
  // -2147483647 - 1 gives INT32_MIN without writing a literal that overflows int.
  for (int32_t length : {0, -1, -2147483647 - 1}) {
    double value = kStart;
    int32_t ierr = 0;
    read(&value, &ierr, "5", length);
    EXPECT_LT(ierr, 0) << length;
    EXPECT_EQ(value, kStart) << length;
  }
}

// n is the array size passed in, and count is the number of elements the entry point reports.
struct VectorCase {
  std::string text;
  int32_t n;
  int32_t count;
  std::vector<double> values;  // all n elements afterwards; they start at kStart
};

// count is the largest k, up to n, for which reading k items succeeds. Example "1 2 x 4" with n 5:
// reads of 5, 4 and 3 items reach the x and fail, a read of 2 succeeds, so count is 2 and elements
// 2 to 4 keep kStart. "1 2 /" with n 5 gives 5, because the slash passes over the rest. "2*7" with
// n 4 gives 2, because longer reads hit the end of the text.
TEST_F(LexnumTest, Float8VectorTakesTheLongestSuccessfulRead) {
  auto* read = lib_.Get<decltype(float8_vector_dll)>("float8_vector_dll");
  ASSERT_NE(read, nullptr);
  const double S = kStart;
  const VectorCase cases[] = {
      {"1 2 3 4 5 6 7", 12, 7, {1, 2, 3, 4, 5, 6, 7, S, S, S, S, S}},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14", 12, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"1 2 x 4", 5, 2, {1, 2, S, S, S}},
      {"1,,3", 2, 2, {1, S}},
      {"1 2 /", 5, 5, {1, 2, S, S, S}},
      {"2*7", 4, 2, {7, 7, S, S}},
      {"x", 3, 0, {S, S, S}},
      {"", 2, 0, {S, S}},
      {"1 1e999", 3, 1, {1, S, S}},
  };
  for (const VectorCase& c : cases) {
    std::vector<char> text = Chars(c.text);
    std::vector<double> values(static_cast<std::size_t>(c.n), kStart);
    // count starts at -5, so a call that never sets it fails the case.
    int32_t count = -5;
    EXPECT_EQ(read(values.data(), &c.n, &count, text.data(), Length(text)), 0);
    EXPECT_EQ(count, c.count) << c.text;
    EXPECT_EQ(values, c.values) << c.text;
  }
}

// The vector algorithm as written: try k = n down to 1, each read into the
// same array, and keep the first success. The library skips lengths that
// cannot succeed; its count and every element must agree.
TEST_F(LexnumTest, Float8VectorAgreesWithTryingEveryLength) {
  // For each text and each n from 0 to 8, the reference tries k = n, n-1, ..., 1 items with
  // ReadFromText into one array. The first k that gives kOk is the expected count. The array keeps
  // whatever the failed longer tries wrote, and the library's array must match it element by
  // element.
  auto* read = lib_.Get<decltype(float8_vector_dll)>("float8_vector_dll");
  ASSERT_NE(read, nullptr);
  const std::string texts[] = {"1 2 3",    "1,,3,", "1 2 x 4 5",         "3*2 1",     "1 / 9",
                               "2* 4 5 6", ",",     "1 2 3 4 5 6 7 8 9", "7 1e999 8", "'a' 1"};
  for (const std::string& t : texts) {
    for (int32_t n = 0; n <= 8; ++n) {
      std::vector<double> want(static_cast<std::size_t>(n), kStart);
      int32_t want_count = 0;
      // When no length succeeds, want_count stays 0 and want stays all kStart.
      for (int32_t k = n; k >= 1; --k) {
        std::vector<tarsel::numread::Item> items;
        for (int32_t i = 0; i < k; ++i) {
          items.push_back(tarsel::numread::Real64Item(&want[static_cast<std::size_t>(i)]));
        }
        if (tarsel::numread::ReadFromText(t.data(), static_cast<std::ptrdiff_t>(t.size()),
                                          items.data(), k) == tarsel::numread::kOk) {
          want_count = k;
          break;
        }
      }
      std::vector<char> text = Chars(t);
      std::vector<double> got(static_cast<std::size_t>(n), kStart);
      int32_t count = -1;
      // n = 0 is tried too: count must be 0 and the empty array must stay untouched.
      read(got.data(), &n, &count, text.data(), Length(text));
      EXPECT_EQ(count, want_count) << t << " n=" << n;
      EXPECT_EQ(got, want) << t << " n=" << n;
    }
  }
}

// A size of zero or below, or a negative text length, gives count 0 and writes no element. With
// room for 2 and three values in the text, count is 2 and only two values are stored.
TEST_F(LexnumTest, VectorsWithNoRoomOrNoTextGiveCountZero) {
  auto* int4 = lib_.Get<decltype(integer4_vector_dll)>("integer4_vector_dll");
  auto* real4 = lib_.Get<decltype(float4_vector_dll)>("float4_vector_dll");
  ASSERT_TRUE(int4 && real4);
  int32_t untouched = 42;
  for (int32_t n : {0, -3}) {
    int32_t count = 9;
    // untouched is a single int32, so a write to it despite n being 0 or -3 would show as a
    // changed value.
    int4(&untouched, &n, &count, "1 2", 3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(untouched, 42);
  }
  float values[2] = {5, 5};
  const int32_t n = 2;
  int32_t count = 9;
  real4(values, &n, &count, "1 2", -1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(values[0], 5);
  // 11 is the length of "1.5 2.5 3.5".
  real4(values, &n, &count, "1.5 2.5 3.5", 11);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(values[1], 2.5f);
}

// Each test gets a fresh temporary directory holding Sub/Data.TXT in mixed case, so the entry
// point must return the case the names are stored in. TearDown removes the whole tree.
class LongPathTest : public LexnumTest {
 protected:
  void SetUp() override {
    LexnumTest::SetUp();
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the name of the new directory.
    char pattern[] = "/tmp/lexnum-path.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directory(root_ + "/Sub");
    std::ofstream(root_ + "/Sub/Data.TXT") << "x";
    read_ = lib_.Get<decltype(long_path_name_dll)>("long_path_name_dll");
    ASSERT_NE(read_, nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Calls the entry point on `given` blank-padded to `length` characters.
  std::string Call(const std::string& given, int32_t length, int32_t* ierr) {
    // The resize cuts a given name that is longer than length, and pads a shorter one with blanks.
    std::vector<char> path(given.begin(), given.end());
    path.resize(static_cast<std::size_t>(length), ' ');
    *ierr = -99;
    // The entry point rewrites the buffer in place, so the buffer after the call is the result.
    read_(ierr, path.data(), length);
    return {path.begin(), path.end()};
  }

  std::string root_;
  decltype(long_path_name_dll)* read_ = nullptr;
};

// Backslashes, a "." component and the wrong case in every name all resolve to the stored name.
// The result fills all 100 characters, padded with blanks; full is 36 characters long.
TEST_F(LongPathTest, GivesTheFullNameBlankPadded) {
  const std::string full = root_ + "/Sub/Data.TXT";
  int32_t ierr = 0;
  const std::string got = Call(root_ + "\\sub\\.\\DATA.txt", 100, &ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(got, full + std::string(100 - full.size(), ' '));
}

// The relative name with ".." resolves against the current directory. The directory is restored
// before the checks, so a failed expectation cannot leave it changed.
TEST_F(LongPathTest, RelativeNameIsTakenFromTheCurrentDirectory) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root_);
  int32_t ierr = 0;
  const std::string got = Call("sub/../SUB/data.txt", 60, &ierr);
  std::filesystem::current_path(before);
  EXPECT_EQ(ierr, 0);
  // Only the part before the first blank is compared; the rest is padding.
  EXPECT_EQ(got.substr(0, got.find(' ')), root_ + "/Sub/Data.TXT");
}

// A full name longer than the caller's room is not cut into a name of
// another file: the path stays as given and ierr says why.
TEST_F(LongPathTest, FullNameThatDoesNotFitLeavesThePath) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root_);
  const std::string full = root_ + "/Sub/Data.TXT";
  struct Case {
    int32_t length;
    int32_t ierr;
  };
  // full is 36 characters long. Lengths 15 and 35 are too short for it and give ierr 2; length 36
  // fits exactly, gives 0 and has no padding.
  for (const Case c : {Case{15, 2}, Case{static_cast<int32_t>(full.size()) - 1, 2},
                       Case{static_cast<int32_t>(full.size()), 0}}) {
    int32_t ierr = 0;
    // At every length tried, "sub/data.txt" (12 characters) is given whole.
    const std::string given = std::string("sub/data.txt").substr(0, c.length);
    const std::string got = Call(given, c.length, &ierr);
    EXPECT_EQ(ierr, c.ierr) << c.length;
    if (c.ierr == 0) {
      EXPECT_EQ(got, full);
    } else {
      // A call that fails leaves the buffer as it was given: the name followed by its blank
      // padding.
      EXPECT_EQ(got, given + std::string(static_cast<std::size_t>(c.length) - given.size(), ' '));
    }
  }
  // Longer than 128 characters is no limit of its own.
  const std::string deep = root_ + "/" + std::string(150, 'd');
  // deep is 174 characters long (a 23-character root, a slash and 150 d's) and fits in 200.
  std::filesystem::create_directory(deep);
  int32_t ierr = 0;
  const std::string got = Call(deep, 200, &ierr);
  std::filesystem::current_path(before);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(got, deep + std::string(200 - deep.size(), ' '));
}

TEST_F(LongPathTest, MissingFileLeavesThePath) {
  const std::string given = root_ + "/Sub/none.txt   ";
  int32_t ierr = 0;
  EXPECT_EQ(Call(given, static_cast<int32_t>(given.size()), &ierr), given);
  EXPECT_EQ(ierr, 1);
  // A NUL ends no name here: it makes a name that cannot exist.
  const std::string with_nul = root_ + "/Sub/Data.TXT" + std::string("\0x", 2);
  EXPECT_EQ(Call(with_nul, static_cast<int32_t>(with_nul.size()), &ierr), with_nul);
  EXPECT_EQ(ierr, 1);
  // Lengths 0 and -4 give ierr 1 and leave the one character the pointer reaches unwritten.
  for (int32_t length : {0, -4}) {
    char untouched = 'q';
    read_(&ierr, &untouched, length);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(untouched, 'q');
  }
}

}  // namespace
