// The free-format number reader shared by the engine and lexnum.
//
// A read fills a list of items of fixed types from a text (or from the lines
// of a file) and ends in success, failure (a malformed value) or end of text.
// Items are written only when a value for them has been read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarsel::numread {

enum class ItemType { kInt16, kInt32, kReal32, kReal64 };

struct Item {
  ItemType type;
  void* place;  // int16_t*, int32_t*, float* or double*, as the type says
};

inline Item Int16Item(int16_t* p) {
  return {ItemType::kInt16, p};
}
inline Item Int32Item(int32_t* p) {
  return {ItemType::kInt32, p};
}
inline Item Real32Item(float* p) {
  return {ItemType::kReal32, p};
}
inline Item Real64Item(double* p) {
  return {ItemType::kReal64, p};
}

// Result codes of a read. Callers act only on zero versus non-zero; the
// positive codes tell the failure kinds apart for tests and diagnostics.
constexpr int kOk = 0;
constexpr int kEndOfText = -1;
constexpr int kBadCharacter = 1;
constexpr int kIntegerRange = 2;
constexpr int kRealRange = 3;
constexpr int kBadRepeatCount = 4;
constexpr int kTextValue = 5;

// Reads `count` items from text[0 .. length-1]. A negative length counts as 0.
int ReadFromText(const char* text, std::ptrdiff_t length, Item* items, int count);

// Successive lines of a file. NextLine returns false at the end of the file
// (or when the line cannot be read); the text stays valid until the next call.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual bool NextLine(const char** text, std::size_t* length) = 0;
};

// Reads `count` items from the lines `source` gives, going on from line to
// line when a line runs out (so blank lines are passed over). The rest of the
// line that holds the last value is not looked at; the next NextLine gives the
// line after it. The end of the file gives kEndOfText.
int ReadFromLines(LineSource& source, Item* items, int count);

// Reads up to `count` items of one type into the consecutive places
// first[0 .. count-1] from text[0 .. length-1], as ReadFromText does, and
// sets *items_read to the number of items that were read (null values and
// the items a "/" passes over count as read) before the read ended. A read of
// fewer items than *items_read would have succeeded, which lets the vector
// entry points find their longest successful read without trying every length.
int ReadArrayFromText(const char* text, std::ptrdiff_t length, ItemType type, void* first,
                      int count, int* items_read);

}  // namespace tarsel::numread
