/*
 * Reads a list of values, separated by blanks, commas or a slash, into typed item places, from one
 * text or from a sequence of lines. A Scanner yields values, commas, slashes and the end.
 * ReadItems walks the items in order, expands r*v repeats through SplitRepeat and stores each
 * value with detail::StoreValue. ReadFromText and ReadFromLines fill a given array of Items, while
 * ReadArrayFromText builds each item from a base pointer and the type's size. Each returns kOk or
 * the code that stopped the read.
 */
#include "numread.h"

#include <cstdint>
#include <string_view>

#include "value_convert.h"

namespace tarsel::numread {
namespace {

// The characters a read walks over: one text, or the lines of a file one
// after another.
class Scanner {
 public:
  Scanner(const char* text, std::size_t length) : text_(text), length_(length) {}
  explicit Scanner(LineSource* source) : source_(source) {}

  enum class Kind { kValue, kComma, kSlash, kEnd };
  struct Token {
    Kind kind;
    std::string_view value;  // valid until the next line is fetched
  };

  // Blanks are skipped, and further lines are fetched while the current one is used up, so a line
  // break acts as a blank. A comma or a slash is a token of its own; any other value runs until a
  // blank, comma or slash.
  Token Next() {
    while (true) {
      while (pos_ < length_ && IsBlank(text_[pos_])) {
        ++pos_;
      }
      if (pos_ < length_) {
        break;
      }
      if (!FetchLine()) {
        return {Kind::kEnd, {}};
      }
    }
    const char c = text_[pos_];
    if (c == ',' || c == '/') {
      ++pos_;
      return {c == ',' ? Kind::kComma : Kind::kSlash, {}};
    }
    const std::size_t start = pos_;
    while (pos_ < length_ && !EndsValue(text_[pos_])) {
      ++pos_;
    }
    return {Kind::kValue, std::string_view(text_ + start, pos_ - start)};
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
  static bool EndsValue(char c) { return IsBlank(c) || c == ',' || c == '/'; }

  bool FetchLine() {
    if (source_ == nullptr) {
      return false;
    }
    const char* text = nullptr;
    std::size_t length = 0;
    if (!source_->NextLine(&text, &length)) {
      return false;
    }
    text_ = text;
    // A null line is treated as empty.
    length_ = text == nullptr ? 0 : length;
    pos_ = 0;
    return true;
  }

  LineSource* source_ = nullptr;
  const char* text_ = nullptr;
  std::size_t length_ = 0;
  std::size_t pos_ = 0;
};

// A value as r*v or r*: `copies` copies of `value`, or null values when
// `value` is empty.
struct Repeat {
  std::int64_t copies = 0;
  std::string_view value;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Splits off a repeat count. A value without "*" is one copy of itself.
int SplitRepeat(std::string_view token, Repeat* repeat) {
  const std::size_t star = token.find('*');
  // A token starting with a quote is taken whole, even with a '*' inside it.
  if (star == std::string_view::npos || token[0] == '"' || token[0] == '\'') {
    *repeat = {1, token};
    return kOk;
  }
  if (star == 0) {
    return kBadRepeatCount;
  }
  // Counts beyond any list length are capped; only their being positive matters.
  constexpr std::int64_t kCountCap = 1'000'000'000'000;
  std::int64_t copies = 0;
  for (std::size_t i = 0; i < star; ++i) {
    if (!IsDigit(token[i])) {
      return kBadRepeatCount;
    }
    // Once copies reaches the cap it stops growing, so a count such as "99999999999999999*1"
    // cannot overflow.
    copies = copies < kCountCap ? copies * 10 + (token[i] - '0') : copies;
  }
  // Counts such as "0*5" are rejected, while "3*" gives three null values.
  if (copies == 0) {
    return kBadRepeatCount;
  }
  *repeat = {copies, token.substr(star + 1)};
  return kOk;
}

// Fills items 0 .. count-1 (given by `item_at`) in order.
template <typename ItemAt>
int ReadItems(Scanner& scanner, ItemAt item_at, int count, int* items_read) {
  int next = 0;
  int code = kOk;
  bool after_value = false;  // a comma right after a value only separates
  Repeat pending;
  while (next < count) {
    // A pending repeat is spent one item at a time before the next token is read. A repeat longer
    // than the items left stops when next reaches count.
    if (pending.copies > 0) {
      if (!pending.value.empty()) {
        code = detail::StoreValue(pending.value, item_at(next));
        if (code != kOk) {
          break;
        }
      }
      --pending.copies;
      ++next;
      continue;
    }
    const Scanner::Token token = scanner.Next();
    // Running out of text early gives kEndOfText, with items_read saying how many items were
    // passed.
    if (token.kind == Scanner::Kind::kEnd) {
      code = kEndOfText;
      break;
    }
    // A slash ends the list: the remaining items keep their values and the read counts as
    // complete.
    if (token.kind == Scanner::Kind::kSlash) {
      next = count;
      break;
    }
    // A comma at the start, or a second comma in a row, marks a null value: "1,,2" fills item 0,
    // skips item 1 and fills item 2.
    if (token.kind == Scanner::Kind::kComma) {
      if (!after_value) {
        ++next;  // a null value: the item keeps what it held
      }
      after_value = false;
      continue;
    }
    after_value = true;
    code = SplitRepeat(token.value, &pending);
    if (code != kOk) {
      break;
    }
  }
  *items_read = next;
  return code;
}

int ReadListFrom(Scanner& scanner, Item* items, int count) {
  int items_read = 0;
  if (count <= 0) {
    return kOk;
  }
  return ReadItems(
      scanner, [items](int i) { return items[i]; }, count, &items_read);
}

// A null text or a negative length reads as empty, which gives kEndOfText for any positive count.
std::size_t ClampLength(const char* text, std::ptrdiff_t length) {
  return (text == nullptr || length < 0) ? 0 : static_cast<std::size_t>(length);
}

std::size_t ItemSize(ItemType type) {
  switch (type) {
    case ItemType::kInt16:
      return sizeof(std::int16_t);
    case ItemType::kInt32:
      return sizeof(std::int32_t);
    case ItemType::kReal32:
      return sizeof(float);
    case ItemType::kReal64:
      return sizeof(double);
  }
  return 0;
}

}  // namespace

int ReadFromText(const char* text, std::ptrdiff_t length, Item* items, int count) {
  Scanner scanner(text, ClampLength(text, length));
  return ReadListFrom(scanner, items, count);
}

int ReadFromLines(LineSource& source, Item* items, int count) {
  Scanner scanner(&source);
  return ReadListFrom(scanner, items, count);
}

int ReadArrayFromText(const char* text, std::ptrdiff_t length, ItemType type, void* first,
                      int count, int* items_read) {
  *items_read = 0;
  // A count of 0 or less returns kOk with nothing read, before the text is looked at.
  if (count <= 0) {
    return kOk;
  }
  Scanner scanner(text, ClampLength(text, length));
  char* base = static_cast<char*>(first);
  const std::size_t size = ItemSize(type);
  return ReadItems(
      scanner,
      [base, size, type](int i) {
        // Item i lies i * size bytes past first; for doubles, item 2 is at first + 16.
        return Item{type, base + static_cast<std::size_t>(i) * size};
      },
      count, items_read);
}

}  // namespace tarsel::numread
