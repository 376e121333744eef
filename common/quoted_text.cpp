#include "quoted_text.h"

namespace tarsel {
namespace {

constexpr char kEllipsis[] = "\xE2\x80\xA6";  // U+2026, one character

// Whether byte `i` of `text` starts a character: anything but a UTF-8
// continuation byte, and the first byte in any case.
bool StartsCharacter(std::string_view text, std::size_t i) {
  return i == 0 || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    count += StartsCharacter(text, i) ? 1 : 0;
  return count;
}

// The byte offset where character `n` (0-based) of `text` starts; the size
// of `text` when it holds n characters or fewer.
std::size_t CharacterOffset(std::string_view text, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text, i) && seen++ == n)
      return i;
  }
  return text.size();
}

}  // namespace

std::string QuotedText(std::string_view text) {
  // Bytes bound characters: the common short text is not counted.
  if (text.size() <= kQuoteLimit)
    return std::string(text);
  const std::size_t count = CharacterCount(text);
  if (count <= kQuoteLimit)
    return std::string(text);
  constexpr std::size_t kKept = kQuoteLimit - 1;  // one character for the ellipsis
  constexpr std::size_t kTail = kKept / 2;
  const std::size_t head_end = CharacterOffset(text, kKept - kTail);
  const std::size_t tail_start = CharacterOffset(text, count - kTail);
  std::string quoted(text.substr(0, head_end));
  quoted.append(kEllipsis).append(text.substr(tail_start));
  return quoted;
}

}  // namespace tarsel
