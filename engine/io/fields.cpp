/*
 * Turns layout text into a fixed token array and renders values into lines with it. WriteLayout
 * walks the tokens and takes values in order; AppendValue formats each data field through
 * FormatInt or FormatReal; LineBuilder collects the characters and hands each finished line to a
 * LineOut. FormatReal rounds exactly in integers (RoundScaled, then DigitsOfScaled) while the
 * scaled value stays below 2^52, and uses std::to_chars for anything larger.
 */
#include "io/fields.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace korvex {
namespace {

constexpr int kMaxFieldWidth = 400;  // room for any double in fixed form
constexpr int kMaxDecimals = 30;
// LineBuilder silently cuts off any characters beyond this many in one line.
constexpr std::size_t kLineCapacity = 2048;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSeparator(char c) {
  return c == ' ' || c == ',';
}

// Reads a run of digits at layout_text[*pos]; -1 when there is none.
int ReadNumber(std::string_view layout_text, std::size_t* pos) {
  // The value stops growing once it reaches 100000, so a long run of digits cannot overflow an
  // int. The digits are still consumed, and a width that large is rejected later because it
  // exceeds kMaxFieldWidth.
  if (*pos >= layout_text.size() || !IsDigit(layout_text[*pos]))
    return -1;
  int value = 0;
  while (*pos < layout_text.size() && IsDigit(layout_text[*pos])) {
    if (value < 100000)
      value = value * 10 + (layout_text[*pos] - '0');
    ++*pos;
  }
  return value;
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// dest needs room for width + 1 bytes, for the terminator.
void FillAsterisks(int width, char* dest) {
  std::memset(dest, '*', static_cast<std::size_t>(width));
  dest[width] = '\0';
}

// Right-aligns text[0 .. length-1] in `width` columns, or asterisks.
void RightAlign(const char* text, int length, int width, char* dest) {
  // For example, "12345" in width 4 becomes "****".
  if (length > width) {
    FillAsterisks(width, dest);
    return;
  }
  const int pad = width - length;
  std::memset(dest, ' ', static_cast<std::size_t>(pad));
  std::memcpy(dest + pad, text, static_cast<std::size_t>(length));
  dest[width] = '\0';
}

// The magnitude |value| * 10^decimals rounded to a whole number, exactly:
// the product's rounding error is recovered with a fused multiply-add, and
// an exact tie goes to the even neighbour, as the C library and gfortran
// round (and as DigitsOfLarge does). False when the scaled value is too
// large for this path.
bool RoundScaled(double magnitude, int decimals, uint64_t* rounded) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (decimals > 22)
    return false;  // 10^d no longer exact in a double
  const double scale = kPowers[decimals];
  const double p = magnitude * scale;
  // Below 2^52 a double can still hold a fraction of exactly .5, so the tie test on frac is
  // meaningful, and whole fits in a uint64_t.
  if (!(p < 4503599627370496.0))
    return false;  // 2^52
  // With the fused multiply-add, magnitude * scale equals p + err exactly. For example, 0.125 to 2
  // decimals gives p = 12.5 and err = 0, an exact tie that rounds to the even 12; 0.375 gives
  // 37.5, which rounds to 38.
  const double err = std::fma(magnitude, scale, -p);
  const double whole = std::floor(p);
  const double frac = p - whole;
  bool up;
  if (frac != 0.5) {
    up = frac > 0.5;
  } else {
    // Above or below the tie by the product's rounding error; an exact tie
    // (err 0) goes to the even neighbour.
    up = err > 0.0 || (err == 0.0 && (static_cast<uint64_t>(whole) & 1u) != 0);
  }
  *rounded = static_cast<uint64_t>(whole) + (up ? 1u : 0u);
  return true;
}

// Decimal digits of `value` into `digits`, most significant first; returns
// their count. The result files format millions of values: no printf here.
int DecimalDigits(uint64_t value, char* digits) {
  char reversed[24];
  int n = 0;
  // The do-while makes a value of 0 produce the single digit "0". A uint64_t has at most 20
  // digits, which fits in reversed[24].
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int k = 0; k < n; ++k)
    digits[k] = reversed[n - 1 - k];
  return n;
}

// Fixed-point text of `rounded` / 10^decimals (digits only, no sign), with a
// leading 0 when `leading_zero` and the whole part is 0.
int DigitsOfScaled(uint64_t rounded, int decimals, bool leading_zero, char* out) {
  char digits[32];
  const int n = DecimalDigits(rounded, digits);
  int pos = 0;
  // For example, rounded = 5 with 3 decimals gives n = 1 and whole_digits = -2. The negative
  // indices become '0' characters, giving ".005", or "0.005" with the leading zero. Note that 0
  // decimals still writes a trailing point.
  const int whole_digits = n - decimals;
  if (whole_digits > 0) {
    std::memcpy(out, digits, static_cast<std::size_t>(whole_digits));
    pos = whole_digits;
  } else if (leading_zero) {
    out[pos++] = '0';
  }
  out[pos++] = '.';
  for (int k = 0; k < decimals; ++k) {
    const int index = whole_digits + k;
    out[pos++] = index >= 0 ? digits[index] : '0';
  }
  return pos;
}

// Fixed-point text of a large magnitude, exact digits rounded half to even
// (std::to_chars: the same digits as printf's %.*f, whatever the locale).
int DigitsOfLarge(double magnitude, int decimals, bool leading_zero, char* out, int capacity) {
  const auto written =
      std::to_chars(out, out + capacity - 1, magnitude, std::chars_format::fixed, decimals);
  // A failed conversion gives length 0. RightAlign then fills the field with blanks.
  int n = written.ec == std::errc() ? static_cast<int>(written.ptr - out) : 0;
  // A value below 1 reaches this path only when decimals exceed 22. Its "0." prefix then loses the
  // 0 if no leading zero was asked for.
  if (!leading_zero && n > 1 && out[0] == '0' && out[1] == '.') {
    std::memmove(out, out + 1, static_cast<std::size_t>(n));
    --n;
  }
  return n;
}

// FormatReal uses this to drop the minus sign when rounding has left nothing but zeros.
bool AllZeroDigits(const char* text, int length) {
  for (int k = 0; k < length; ++k) {
    if (IsDigit(text[k]) && text[k] != '0')
      return false;
  }
  return true;
}

// Builds one line in a fixed buffer. End hands the line to the LineOut and empties the buffer, so
// one builder can emit several lines, as slash tokens and layout restarts need.
class LineBuilder {
 public:
  explicit LineBuilder(LineOut& out) : out_(out) {}
  void Append(const char* text, std::size_t length) {
    const std::size_t room = kLineCapacity - length_;
    if (length > room)
      length = room;
    std::memcpy(buffer_ + length_, text, length);
    length_ += length;
  }
  void Append(std::string_view text) { Append(text.data(), text.size()); }
  void Blanks(int count) {
    for (int k = 0; k < count; ++k)
      Append(" ", 1);
  }
  void End() {
    out_.Line(buffer_, length_);
    length_ = 0;
  }

 private:
  LineOut& out_;
  char buffer_[kLineCapacity];
  std::size_t length_ = 0;
};

void AppendValue(const Layout::Token& token, const FieldValue& value, LineBuilder& line) {
  char field[kMaxFieldWidth + 2];
  switch (token.kind) {
    case Layout::TokenKind::kInt:
      if (value.kind == FieldValue::Kind::kInt) {
        FormatInt(value.i, token.width, token.digits, field);
      } else {
        FillAsterisks(token.width, field);
      }
      line.Append(field, static_cast<std::size_t>(token.width));
      break;
    case Layout::TokenKind::kReal:
      if (value.kind == FieldValue::Kind::kText) {
        FillAsterisks(token.width, field);
      } else {
        const double v =
            value.kind == FieldValue::Kind::kReal ? value.r : static_cast<double>(value.i);
        FormatReal(v, token.width, token.digits, field);
      }
      line.Append(field, static_cast<std::size_t>(token.width));
      break;
    case Layout::TokenKind::kChars:
      // An A field consumes its value even when that value is not text, and then adds no columns.
      if (value.kind == FieldValue::Kind::kText)
        line.Append(value.text);
      break;
    default:
      break;
  }
}

// A real of a free line: up to 16 significant digits as printf's %.16G
// writes them, but with "." whatever the C library's numeric locale.
std::size_t FreeReal(double value, char* field, std::size_t capacity) {
  if (std::isnan(value)) {
    std::memcpy(field, "NaN", 3);
    return 3;
  }
  if (std::isinf(value)) {
    const std::string_view text = value < 0 ? "-Infinity" : "Infinity";
    std::memcpy(field, text.data(), text.size());
    return text.size();
  }
  // This gives the same digits as %.16G, with trailing zeros removed. The exponent letter is
  // uppercased, so 1e20 becomes "1E+20".
  const auto written =
      std::to_chars(field, field + capacity, value, std::chars_format::general, 16);
  const std::size_t n = static_cast<std::size_t>(written.ptr - field);
  for (std::size_t k = 0; k < n; ++k) {
    if (field[k] == 'e')
      field[k] = 'E';
  }
  return n;
}

bool IsDataToken(const Layout::Token& token) {
  return token.kind == Layout::TokenKind::kInt || token.kind == Layout::TokenKind::kReal ||
         token.kind == Layout::TokenKind::kChars;
}

}  // namespace

Layout::Layout(std::string_view layout_text) {
  std::size_t pos = 0;
  while (pos < layout_text.size() && IsSeparator(layout_text[pos]))
    ++pos;
  // The layout body lies between the first '(' and the last ')'. Text after the last ')' is
  // ignored.
  if (pos < layout_text.size() && layout_text[pos] == '(') {
    std::size_t end = layout_text.rfind(')');
    if (end == std::string_view::npos || end < pos) {
      valid_ = false;
      return;
    }
    layout_text = layout_text.substr(pos + 1, end - pos - 1);
    pos = 0;
  }
  while (valid_ && pos < layout_text.size()) {
    const char c = layout_text[pos];
    if (IsSeparator(c)) {
      ++pos;
      continue;
    }
    // A quoted text has no escape for a quote inside it. A missing closing quote makes the layout
    // invalid.
    if (c == '\'') {
      const std::size_t close = layout_text.find('\'', pos + 1);
      if (close == std::string_view::npos) {
        valid_ = false;
        break;
      }
      Add({TokenKind::kText, 0, 0, layout_text.substr(pos + 1, close - pos - 1)});
      pos = close + 1;
      continue;
    }
    if (c == '/') {
      Add({TokenKind::kSlash, 0, 0, {}});
      ++pos;
      continue;
    }
    int repeat = ReadNumber(layout_text, &pos);
    // A repeat count with no letter after it makes the layout invalid.
    if (pos >= layout_text.size()) {
      valid_ = false;
      break;
    }
    const char letter = Upper(layout_text[pos++]);
    Token token;
    if (letter == 'X') {
      // For X the number is the count of blanks, not a repeat: "3X" becomes one token of three
      // blanks.
      token = {TokenKind::kBlanks, repeat < 0 ? 1 : repeat, 0, {}};
      repeat = 1;
    } else if (letter == 'A') {
      token = {TokenKind::kChars, 0, 0, {}};
    } else if (letter == 'I' || letter == 'F') {
      const int width = ReadNumber(layout_text, &pos);
      int digits = letter == 'I' ? 1 : -1;
      if (pos < layout_text.size() && layout_text[pos] == '.') {
        ++pos;
        digits = ReadNumber(layout_text, &pos);
      }
      if (width < 1 || width > kMaxFieldWidth || digits < 0 || digits > kMaxDecimals) {
        valid_ = false;
        break;
      }
      token = {letter == 'I' ? TokenKind::kInt : TokenKind::kReal, width, digits, {}};
    } else {
      valid_ = false;
      break;
    }
    // With no count a token is added once. A count of 0 adds no tokens.
    if (repeat < 0)
      repeat = 1;
    for (int k = 0; k < repeat && valid_; ++k)
      valid_ = Add(token);
  }
  // An invalid layout has no tokens, so WriteLayout writes a single empty line for it.
  if (!valid_)
    count_ = 0;
}

bool Layout::Add(const Token& token) {
  // Going past kMaxTokens, for example with a large repeat count, makes the whole layout invalid.
  if (count_ >= kMaxTokens) {
    valid_ = false;
    return false;
  }
  tokens_[count_++] = token;
  return true;
}

void FormatInt(int64_t value, int width, int min_digits, char* dest) {
  // The magnitude is negated in unsigned arithmetic, so INT64_MIN does not overflow.
  const uint64_t magnitude = value < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(value)
                                       : static_cast<uint64_t>(value);
  char digits[32];
  const int n = DecimalDigits(magnitude, digits);
  char text[64];
  int length = 0;
  if (value < 0)
    text[length++] = '-';
  // Zeros pad the number up to min_digits, capped at 40 characters so text[64] stays in bounds.
  // For example, -7 with width 5 and min_digits 3 becomes " -007".
  for (int k = n; k < min_digits && length < 40; ++k)
    text[length++] = '0';
  std::memcpy(text + length, digits, static_cast<std::size_t>(n));
  length += n;
  RightAlign(text, length, width, dest);
}

void FormatReal(double value, int width, int decimals, char* dest) {
  if (std::isnan(value) || std::isinf(value)) {
    const char* text = std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    RightAlign(text, static_cast<int>(std::strlen(text)), width, dest);
    return;
  }
  const double magnitude = std::fabs(value);
  char text[kMaxFieldWidth + 64];
  text[0] = '-';
  // A 0 before the point only when the width leaves room for it: try with it
  // first, then without.
  for (int with_zero = 1; with_zero >= 0; --with_zero) {
    int length;
    uint64_t rounded = 0;
    if (RoundScaled(magnitude, decimals, &rounded)) {
      length = DigitsOfScaled(rounded, decimals, with_zero != 0, text + 1);
    } else {
      length = DigitsOfLarge(magnitude, decimals, with_zero != 0, text + 1,
                             static_cast<int>(sizeof text) - 1);
    }
    // A value that rounds to all zeros loses its sign, so -0.001 in F5.2 prints " 0.00".
    const bool negative = std::signbit(value) && !AllZeroDigits(text + 1, length);
    const char* start = negative ? text : text + 1;
    const int total = length + (negative ? 1 : 0);
    // On the second pass the text is written even when it is too wide, which gives asterisks.
    if (total <= width || with_zero == 0) {
      RightAlign(start, total, width, dest);
      return;
    }
  }
}

void WriteLayout(const Layout& layout, std::span<const FieldValue> values, LineOut& out) {
  LineBuilder line(out);
  const auto tokens = layout.tokens();
  // A layout with no data fields is written once, whatever the values are.
  bool has_data = false;
  for (const auto& token : tokens)
    has_data = has_data || IsDataToken(token);
  std::size_t next = 0;
  for (;;) {
    for (const auto& token : tokens) {
      if (IsDataToken(token)) {
        // Running out of values at a data field ends the line at that field. For example, "(2I3 '
        // end')" with values 1, 2, 3 writes "  1  2 end" and then "  3". With no values at all,
        // only the text before the first data field is written.
        if (next == values.size()) {
          line.End();
          return;
        }
        AppendValue(token, values[next++], line);
        continue;
      }
      if (token.kind == Layout::TokenKind::kText)
        line.Append(token.text);
      if (token.kind == Layout::TokenKind::kBlanks)
        line.Blanks(token.width);
      if (token.kind == Layout::TokenKind::kSlash)
        line.End();
    }
    line.End();
    // Values remain, so the layout starts again from its first token on a new line.
    if (!has_data || next == values.size())
      return;
  }
}

void WriteFreeLine(std::span<const FieldValue> items, LineOut& out) {
  LineBuilder line(out);
  line.Append(" ", 1);
  bool previous_text = false;
  bool first = true;
  for (const auto& item : items) {
    const bool is_text = item.kind == FieldValue::Kind::kText;
    // Texts that follow each other are joined with no blank between them. Every other pair of
    // neighbours gets one blank.
    if (!first && !(is_text && previous_text))
      line.Append(" ", 1);
    if (is_text) {
      line.Append(item.text);
    } else if (item.kind == FieldValue::Kind::kInt) {
      char field[16];
      // Integers are right-aligned in 11 columns, so 42 takes nine blanks and then "42".
      FormatInt(item.i, 11, 1, field);
      line.Append(field, 11);
    } else {
      char field[40];
      const std::size_t n = FreeReal(item.r, field, sizeof field);
      line.Append(field, n);
    }
    previous_text = is_text;
    first = false;
  }
  line.End();
}

}  // namespace korvex
