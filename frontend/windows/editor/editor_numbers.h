// Numbers in the micro-instruction editor: how they are shown, how a text is
// checked, and the small comparison helpers of the layout code.
//
// Every check goes through lexnum (float8_number_dll, integer4_number_dll),
// the reader the engine shares, so a text the editor accepts is a text the
// engine reads to the same value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

class QString;

namespace tarsel::editor {

// A grid cell: "0" for a value equal to 0, else the value format (ValueText
// of the front-end's number texts, "." in every locale).
std::string CellText(double x);

enum class NumberKind { kWhole, kReal };

// Reads a field's text with its check. A text that is blank becomes "0"
// first, as every candidate does; nothing when lexnum reports an error.
std::optional<double> ReadReal(const QString& text);
std::optional<int32_t> ReadWhole(const QString& text);
// True when `candidate` passes the check of `kind` (blank counts as "0").
bool Accepts(NumberKind kind, const QString& candidate);

// The smaller of two numbers as a 16-bit integer: b when a > b, else a.
inline int16_t IntMin(int a, int b) {
  return static_cast<int16_t>(a > b ? b : a);
}

namespace detail {
// The first of the values that no later one beats.
template <typename Beats, typename... More>
double Extreme(Beats beats, double a, double b, More... more) {
  static_assert(sizeof...(More) <= 4, "two to six values");
  static_assert((std::is_arithmetic_v<More> && ...));
  double result = a;
  for (double v : {b, static_cast<double>(more)...}) {
    if (beats(v, result))
      result = v;
  }
  return result;
}
}  // namespace detail

// The smallest (largest) of two to six values; on a tie the earlier argument
// is the result.
template <typename... More>
double MinOf(double a, double b, More... more) {
  return detail::Extreme([](double v, double r) { return v < r; }, a, b, more...);
}
template <typename... More>
double MaxOf(double a, double b, More... more) {
  return detail::Extreme([](double v, double r) { return v > r; }, a, b, more...);
}

// Nearest whole number, halves to the even neighbour (the layout's rounding).
int RoundEven(double x);

}  // namespace tarsel::editor
