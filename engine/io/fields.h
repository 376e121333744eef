// The fixed-layout field notation of the engine's log and result files.
//
// A layout is a list of fields: 'text', nX, Iw, Iw.m, Fw.d, A, repeat counts
// (3F15.5) and "/" (end of line). Values are taken in order; a value that does
// not fit its field is written as asterisks; when the values outlast the
// fields, the line ends and the layout starts again with its first field.
// A free line is written without a layout: one blank, then the items.
//
// Nothing here allocates: layouts are parsed into a fixed token array and
// every line is built in a fixed buffer handed to a LineOut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace korvex {

struct FieldValue {
  enum class Kind { kInt, kReal, kText };
  Kind kind = Kind::kInt;
  int64_t i = 0;
  double r = 0.0;
  std::string_view text;

  static FieldValue Int(int64_t v) { return {Kind::kInt, v, 0.0, {}}; }
  static FieldValue Real(double v) { return {Kind::kReal, 0, v, {}}; }
  static FieldValue Text(std::string_view v) { return {Kind::kText, 0, 0.0, v}; }
};

// Receives the finished lines, without their line ends.
class LineOut {
 public:
  virtual ~LineOut() = default;
  virtual void Line(const char* text, std::size_t length) = 0;
};

class Layout {
 public:
  enum class TokenKind { kText, kBlanks, kInt, kReal, kChars, kSlash };
  struct Token {
    TokenKind kind = TokenKind::kText;
    int width = 0;   // Iw, Fw.d, nX (the count)
    int digits = 0;  // m of Iw.m, d of Fw.d
    std::string_view text;
  };
  static constexpr int kMaxTokens = 48;

  // Parses a layout such as "(1X I4 '  (' I3 ',' I3 ')' 3F15.5)". The text
  // of 'text' fields points into `layout_text`, which must outlive the layout
  // (string literals do). A malformed layout yields an invalid one.
  explicit Layout(std::string_view layout_text);

  bool valid() const { return valid_; }
  std::span<const Token> tokens() const { return {tokens_, static_cast<std::size_t>(count_)}; }

 private:
  bool Add(const Token& token);
  Token tokens_[kMaxTokens];
  int count_ = 0;
  bool valid_ = true;
};

// Writes the lines that `layout` gives for `values` to `out`.
void WriteLayout(const Layout& layout, std::span<const FieldValue> values, LineOut& out);

// Writes one free line: a blank, then the items; texts in a row are joined,
// other neighbours are separated by one blank; integers take 11 columns,
// reals up to 16 significant digits.
void WriteFreeLine(std::span<const FieldValue> items, LineOut& out);

// Single fields, for tests and for callers that build lines themselves.
// Each writes exactly `width` characters at `dest` (room for width + 1).
void FormatInt(int64_t value, int width, int min_digits, char* dest);
void FormatReal(double value, int width, int decimals, char* dest);

}  // namespace korvex
