#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "paths.h"

namespace tarsel {
namespace {

// x written as d.ddd (`places` digits after the point) and its decimal
// exponent. std::to_chars, unlike printf, never follows the C library's
// numeric locale, which QApplication takes from the user's environment.
struct ScientificParts {
  std::string mantissa;  // sign, one digit, the point and `places` digits
  int exponent = 0;
};

ScientificParts ToScientific(double x, int places) {
  char buffer[40];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, places);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = text.find('e');
  ScientificParts s{std::string(text.substr(0, e))};
  const std::size_t sign = e + 1;
  std::from_chars(text.data() + sign + (text[sign] == '+' ? 1 : 0), text.data() + text.size(),
                  s.exponent);
  return s;
}

// The texts every format gives the values that have no digits.
std::optional<std::string> NonFiniteText(double x) {
  if (std::isnan(x))
    return "NAN";
  if (std::isinf(x))
    return x < 0 ? "-INF" : "INF";
  return std::nullopt;
}

// Decimal digits (trailing zeros removed, at least one) and exponent of |x|,
// x rounded to 15 significant digits: |x| = 0.d1d2... * 10^(exponent + 1).
struct Decimal {
  std::string digits;
  int exponent = 0;  // of the first digit
};

Decimal ToDecimal(double magnitude) {
  const ScientificParts s = ToScientific(magnitude, 14);
  Decimal d{{}, s.exponent};
  for (const char c : s.mantissa) {
    if (c != '.')
      d.digits += c;
  }
  while (d.digits.size() > 1 && d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

// Whether the number d names lies beyond the largest double. Only the
// largest double's own decade can, so every other value is passed at once:
// this runs for each value a save writes.
bool BeyondLargestDouble(const Decimal& d) {
  if (d.exponent < std::numeric_limits<double>::max_exponent10)
    return false;
  const std::string text =
      d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
  double value = 0;
  return std::from_chars(text.data(), text.data() + text.size(), value).ec ==
         std::errc::result_out_of_range;
}

// The 15 digits of the few doubles nearest the largest one round up to
// 1.79769313486232E+308, beyond every double, which no reader can hold (the
// engine refuses it, the leading-number reader makes it infinite): those are
// rounded toward zero instead, one unit less in the last digit (never a 0).
Decimal WithinRange(Decimal d) {
  if (BeyondLargestDouble(d))
    --d.digits.back();
  return d;
}

std::string Positional(const Decimal& d) {
  const std::size_t n = d.digits.size();
  std::string text;
  if (d.exponent < 0) {
    text.push_back('.');
    text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    text.append(d.digits);
    return text;
  }
  const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
  if (whole >= n) {
    text.append(d.digits);
    text.append(whole - n, '0');
    return text;
  }
  text.append(d.digits, 0, whole);
  text.push_back('.');
  text.append(d.digits, whole, std::string::npos);
  return text;
}

std::string Scientific(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) {
    text.push_back('.');
    text.append(d.digits, 1, std::string::npos);
  }
  const int magnitude = std::abs(d.exponent);
  text += d.exponent < 0 ? "E-" : "E+";
  if (magnitude < 10)
    text.push_back('0');
  return text.append(std::to_string(magnitude));
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The values NonFiniteText writes: "INF" or "NAN" in any case as a word of
// its own (a longer word such as "INFO" is no number), read as the engine
// reads them.
std::optional<double> NonFiniteValue(std::string_view text) {
  if (text.size() < 3 || (text.size() > 3 && IsLetterOrDigit(text[3])))
    return std::nullopt;
  const std::string word = UpperCase(text.substr(0, 3));
  if (word == "INF")
    return std::numeric_limits<double>::infinity();
  if (word == "NAN")
    return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

// The power of ten of the first digit other than 0 in digits with at most
// one point ("12" 1, ".05" -2); 0 when there is none.
double LeadingDigitExponent(std::string_view digits) {
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t first = digits.find_first_of("123456789");
  if (first == std::string_view::npos)
    return 0;
  const double from_point = static_cast<double>(point) - static_cast<double>(first);
  return first < point ? from_point - 1 : from_point;
}

}  // namespace

std::string NumberText(double x) {
  if (const std::optional<std::string> text = NonFiniteText(x))
    return *text;
  if (x == 0)
    return "0";
  const Decimal d = WithinRange(ToDecimal(std::fabs(x)));
  const std::string body = (d.exponent < -4 || d.exponent > 14) ? Scientific(d) : Positional(d);
  if (x > 0)
    return body;
  std::string text("-");
  return text.append(body);
}

std::string ValueText(double x) {
  if (const std::optional<std::string> text = NonFiniteText(x))
    return *text;
  if (x == 0)
    return "0.e+0";
  ScientificParts s = ToScientific(x, 10);
  while (s.mantissa.back() == '0')
    s.mantissa.pop_back();
  s.mantissa += s.exponent < 0 ? "e-" : "e+";
  return s.mantissa.append(std::to_string(std::abs(s.exponent)));
}

std::string SignedNumberText(double x) {
  std::string text = NumberText(x);
  if (text[0] == '-')
    return text;
  return text.insert(0, 1, ' ');
}

double LeadingNumber(std::string_view text) {
  // Gather the number's characters without the blanks, then convert them.
  std::string number;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && IsBlank(text[i]))
      ++i;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-')
      number += '-';
    ++i;
  }
  skip_blanks();
  if (const std::optional<double> value = NonFiniteValue(text.substr(i)))
    return number == "-" && std::isinf(*value) ? -*value : *value;
  bool point = false;
  bool digits = false;
  for (; i < text.size(); skip_blanks()) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
    ++i;
  }
  if (!digits)
    return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    ++i;
    std::string exponent = "e";
    skip_blanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      exponent += text[i++];
    bool exponent_digits = false;
    for (skip_blanks(); i < text.size() && IsDigit(text[i]); skip_blanks()) {
      exponent += text[i++];
      exponent_digits = true;
    }
    if (exponent_digits)
      number += exponent;
  }
  double value = 0;
  const char* first = number.data();
  if (*first == '-')
    ++first;
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value alone: tell overflow from underflow by the
    // decimal exponent of the first significant digit.
    const std::size_t e = number.find('e');
    const std::string_view digits(
        first, static_cast<std::size_t>(number.data() + std::min(e, number.size()) - first));
    double exponent = 0;
    if (e != std::string::npos) {
      const char* digits_start = number.c_str() + e + 1;
      std::from_chars(digits_start + (*digits_start == '+' ? 1 : 0), number.data() + number.size(),
                      exponent);
    }
    value =
        LeadingDigitExponent(digits) + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return number[0] == '-' ? -value : value;
}

}  // namespace tarsel
