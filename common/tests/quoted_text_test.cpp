// Texts quoted into messages are bounded and cut in the middle.
#include "quoted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "winfs.h"

namespace tarsel {
namespace {

// The mark QuotedText puts where it cuts a text, as UTF-8 bytes.
constexpr char kEllipsis[] = "\xE2\x80\xA6";

// Joins `times` copies of `unit`, for texts made of many multi-byte characters.
std::string Repeat(const std::string& unit, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i)
    text += unit;
  return text;
}

TEST(QuotedTextTest, LongTextsKeepTheirBeginningAndEnd) {
  const std::string e = "\xC3\xA9";         // é, two bytes
  const std::string euro = "\xE2\x82\xAC";  // €, three bytes
  struct Case {
    std::string text;
    std::string quoted;
  };
  // Up to 260 characters pass whole, however many bytes each takes; a longer text keeps its first
  // 130 and last 129 characters around the mark, so 461 letters of h, m and t keep 130 h and 129
  // t.
  const Case cases[] = {
      {"", ""},
      {"C:\\app\\MI\\walk\\Walk.mi", "C:\\app\\MI\\walk\\Walk.mi"},
      {std::string(260, 'a'), std::string(260, 'a')},
      {Repeat(e, 260), Repeat(e, 260)},
      {std::string(200, 'h') + std::string(61, 'm') + std::string(200, 't'),
       std::string(130, 'h') + kEllipsis + std::string(129, 't')},
      {Repeat(e, 261), Repeat(e, 130) + kEllipsis + Repeat(e, 129)},
      {std::string("a") + Repeat(euro, 300),
       std::string("a") + Repeat(euro, 129) + kEllipsis + Repeat(euro, 129)},
      {std::string(4 << 20, '\\') + "end.tsp",
       std::string(130, '\\') + kEllipsis + std::string(122, '\\') + "end.tsp"},
  };
  for (const Case& c : cases) {
    const std::string quoted = QuotedText(c.text);
    EXPECT_EQ(quoted, c.quoted) << c.text.substr(0, 60);
    // The cut falls between characters, never inside the bytes of one.
    EXPECT_TRUE(fs::IsValidUtf8(quoted));
  }
}

}  // namespace
}  // namespace tarsel
