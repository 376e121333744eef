/*
 * Converts the text of one value into the item it is meant for, checked against the item's type.
 * StoreValue turns away a value that starts with a quote. Integers are then checked digit by digit
 * against the type's limits. Reals are split into their kept significant digits and a power of
 * ten, and strtof or strtod turns those into the nearest value. The item is written only when
 * conversion succeeds, so a value that fails leaves the item as it was.
 */
#include "value_convert.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace tarsel::numread::detail {
namespace {

// Significant digits that take part in the value; the rest only move the point.
constexpr std::size_t kDigits64 = 17;
// A float keeps 10 significant digits and a double keeps 17; digits past these are dropped before
// rounding.
constexpr std::size_t kDigits32 = 10;

// Exponents are clamped far beyond any type's range so that sums cannot overflow.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// These are the characters SkipLeadingFiller passes over; a zero counts as filler only while no
// other digit has been seen.
bool IsLeadingFiller(char c) {
  return c == ' ' || c == '+' || c == '-' || c == '0';
}

bool IsExponentLetter(char c) {
  return c == 'D' || c == 'E' || c == 'Q' || c == 'd' || c == 'e' || c == 'q';
}

bool IsQuote(char c) {
  return c == '"' || c == '\'';
}

// Upper-cases ASCII letters only, so the result does not depend on the locale.
char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) {
      return false;
    }
  }
  return true;
}

// Skips the blanks, signs and zeros allowed before the first significant
// digit; any "-" among them makes the value negative.
std::size_t SkipLeadingFiller(std::string_view value, bool* negative) {
  std::size_t i = 0;
  *negative = false;
  while (i < value.size() && IsLeadingFiller(value[i])) {
    if (value[i] == '-') {
      *negative = true;
    }
    ++i;
  }
  return i;
}

// Digits build up in 64 bits. Once the magnitude passes high + 1 it stops growing, but the rest of
// the text is still checked for non-digits, so "99999999999999999999" gives kIntegerRange and
// "12a" gives kBadCharacter. The + 1 lets the magnitude of low through: "-32768" has magnitude
// 32768, not above 32768, so it is in range for 16 bits, while "32768" fails the high check. Text
// that is all filler, or empty, gives 0.
int ConvertInteger(std::string_view value, std::int64_t low, std::int64_t high, std::int64_t* out) {
  bool negative = false;
  std::size_t i = SkipLeadingFiller(value, &negative);
  std::int64_t magnitude = 0;
  bool too_large = false;
  for (; i < value.size(); ++i) {
    if (!IsDigit(value[i])) {
      return kBadCharacter;
    }
    if (!too_large) {
      magnitude = magnitude * 10 + (value[i] - '0');
      too_large = magnitude > high + 1;
    }
  }
  if (too_large) {
    return kIntegerRange;
  }
  const std::int64_t result = negative ? -magnitude : magnitude;
  if (result < low || result > high) {
    return kIntegerRange;
  }
  *out = result;
  return kOk;
}

// A real value taken apart: the kept significant digits and the power of ten
// that scales them as an integer.
struct RealParts {
  // kZero stands for any value without a significant digit, whatever its sign or exponent.
  enum class Kind { kZero, kFinite, kInfinity, kNotANumber } kind = Kind::kZero;
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// "INF" or "NAN" as the whole value, optionally after one sign.
bool SplitSpecial(std::string_view value, RealParts* parts) {
  bool negative = false;
  // Only one sign is taken here, so "--inf" fails this test and then fails on its letters in
  // SplitReal.
  if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
    negative = value[0] == '-';
    value.remove_prefix(1);
  }
  if (EqualsIgnoringCase(value, "INF")) {
    parts->kind = RealParts::Kind::kInfinity;
  } else if (EqualsIgnoringCase(value, "NAN")) {
    parts->kind = RealParts::Kind::kNotANumber;
  } else {
    return false;
  }
  parts->negative = negative;
  return true;
}

// Reads an exponent's optional sign and digits from value[i..]; no digits is
// exponent 0.
int ReadExponent(std::string_view value, std::size_t i, std::int64_t* exponent) {
  // The magnitude stops growing once it reaches the clamp, so "e99999999999999999999" becomes a
  // huge but finite exponent that strtod turns into infinity or zero.
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  std::int64_t magnitude = 0;
  for (; i < value.size(); ++i) {
    if (!IsDigit(value[i])) {
      return kBadCharacter;
    }
    if (magnitude < kExponentClamp) {
      magnitude = magnitude * 10 + (value[i] - '0');
    }
  }
  *exponent = negative ? -magnitude : magnitude;
  return kOk;
}

// Example "-.25": the filler "-" sets negative, the point is seen, and "2" and "5" are kept with
// point_shift -2. The result is digits "25" and exponent -2. For "00.5e1", the filler skips "00",
// "5" is kept with shift -1, and exponent 1 brings the exponent to 0.
int SplitReal(std::string_view value, std::size_t max_digits, RealParts* parts) {
  if (SplitSpecial(value, parts)) {
    return kOk;
  }
  std::size_t i = SkipLeadingFiller(value, &parts->negative);
  bool seen_point = false;
  std::int64_t point_shift = 0;
  for (; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '.') {
      if (seen_point) {
        return kBadCharacter;
      }
      seen_point = true;
      continue;
    }
    if (!IsDigit(c)) {
      break;
    }
    // A zero before the first kept digit adds no digit, but after the point it still moves the
    // point. "0.00125" keeps "125" with exponent -5.
    if (parts->digits.empty() && c == '0') {
      point_shift -= seen_point ? 1 : 0;
    } else if (parts->digits.size() < max_digits) {
      parts->digits.push_back(c);
      point_shift -= seen_point ? 1 : 0;
    } else {
      // A dropped digit before the point raises the exponent by one; after the point it changes
      // nothing.
      point_shift += seen_point ? 0 : 1;
    }
  }
  std::int64_t exponent = 0;
  // The first character that is neither a digit nor a point must start the exponent: the letter D,
  // E or Q, or a bare sign, as in "1.5-3".
  if (i < value.size()) {
    const char c = value[i];
    if (IsExponentLetter(c)) {
      ++i;
    } else if (c != '+' && c != '-') {
      return kBadCharacter;
    }
    const int code = ReadExponent(value, i, &exponent);
    if (code != kOk) {
      return code;
    }
  }
  // With no significant digit the value is zero, whatever the exponent or sign, so "-0.0E7" gives
  // +0. The exponent has still been checked, so "0e5.3" fails.
  if (parts->digits.empty()) {
    parts->kind = RealParts::Kind::kZero;
    parts->negative = false;
    return kOk;
  }
  parts->kind = RealParts::Kind::kFinite;
  parts->exponent = point_shift + exponent;
  return kOk;
}

// The kept digits as an integer with a decimal exponent: no decimal point, so
// the C library's conversion does not depend on the locale.
std::string DecimalText(const RealParts& parts) {
  // 32 characters are enough for any int64 written in decimal.
  std::array<char, 32> exponent{};
  const auto written =
      std::to_chars(exponent.data(), exponent.data() + exponent.size(), parts.exponent);
  std::string text = parts.digits;
  text.push_back('e');
  text.append(exponent.data(), written.ptr);
  return text;
}

template <typename Real>
Real NearestReal(const std::string& text) {
  // strtof rounds the decimal straight to float rather than going through a double first.
  if constexpr (std::is_same_v<Real, float>) {
    return std::strtof(text.c_str(), nullptr);
  } else {
    return std::strtod(text.c_str(), nullptr);
  }
}

template <typename Real>
int ConvertReal(std::string_view value, std::size_t max_digits, Real* out) {
  RealParts parts;
  const int code = SplitReal(value, max_digits, &parts);
  if (code != kOk) {
    return code;
  }
  switch (parts.kind) {
    case RealParts::Kind::kZero:
      *out = 0;
      return kOk;
    case RealParts::Kind::kInfinity:
      *out = parts.negative ? -std::numeric_limits<Real>::infinity()
                            : std::numeric_limits<Real>::infinity();
      return kOk;
    case RealParts::Kind::kNotANumber:
      *out = std::numeric_limits<Real>::quiet_NaN();
      return kOk;
    case RealParts::Kind::kFinite:
      break;
  }
  // This is only the magnitude; the sign is applied afterwards, so a value that underflows becomes
  // +0.
  const Real magnitude = NearestReal<Real>(DecimalText(parts));
  // Overflow to infinity is reported as kRealRange, as for "3.5e38" read into a float.
  if (std::isinf(magnitude)) {
    return kRealRange;
  }
  // Too small for the type: a plain zero, like a value without digits.
  if (magnitude == 0) {
    *out = 0;
    return kOk;
  }
  *out = parts.negative ? -magnitude : magnitude;
  return kOk;
}

// The value is converted within the type's own limits, so the static_cast below cannot change it.
template <typename Integer>
int StoreInteger(std::string_view value, void* place) {
  std::int64_t result = 0;
  const int code = ConvertInteger(value, std::numeric_limits<Integer>::min(),
                                  std::numeric_limits<Integer>::max(), &result);
  if (code == kOk) {
    *static_cast<Integer*>(place) = static_cast<Integer>(result);
  }
  return code;
}

template <typename Real>
int StoreReal(std::string_view value, std::size_t max_digits, void* place) {
  Real result = 0;
  const int code = ConvertReal(value, max_digits, &result);
  if (code == kOk) {
    *static_cast<Real*>(place) = result;
  }
  return code;
}

}  // namespace

// A quoted value is refused for every type. Otherwise the item's type chooses the conversion and,
// for reals, how many digits are kept.
int StoreValue(std::string_view value, const Item& item) {
  if (!value.empty() && IsQuote(value[0])) {
    return kTextValue;
  }
  switch (item.type) {
    case ItemType::kInt16:
      return StoreInteger<std::int16_t>(value, item.place);
    case ItemType::kInt32:
      return StoreInteger<std::int32_t>(value, item.place);
    case ItemType::kReal32:
      return StoreReal<float>(value, kDigits32, item.place);
    case ItemType::kReal64:
      return StoreReal<double>(value, kDigits64, item.place);
  }
  // This is reached only for an ItemType value outside the four named ones.
  return kBadCharacter;
}

}  // namespace tarsel::numread::detail
