// Feeds arbitrary bytes to the number reader and to the lexnum entry points.
// The first byte picks what to exercise; the rest is the text, copied into a
// buffer of exactly its size so any read beyond it is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lexnum.h"
#include "numread.h"

namespace {

using tarsel::numread::Item;
using tarsel::numread::ItemType;

class SplitLines : public tarsel::numread::LineSource {
 public:
  // Each '\n' ends a line without being part of it. Because i runs up to text.size(), the last
  // line is added even when it is empty, so "a\n" gives "a" and "", and empty text gives one empty
  // line.
  explicit SplitLines(const std::vector<char>& text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\n') {
        lines_.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(start),
                            text.begin() + static_cast<std::ptrdiff_t>(i));
        start = i + 1;
      }
    }
  }
  // Hands out the lines in order, each pointing into its own vector; once they are used up it
  // returns false on every later call.
  bool NextLine(const char** text, std::size_t* length) override {
    if (next_ >= lines_.size()) {
      return false;
    }
    *text = lines_[next_].data();
    *length = lines_[next_].size();
    ++next_;
    return true;
  }

 private:
  std::vector<std::vector<char>> lines_;
  std::size_t next_ = 0;
};

struct Places {
  int16_t i16[8] = {};
  int32_t i32[8] = {};
  float r32[8] = {};
  double r64[8] = {};
};

// Item i takes its type from the two bits of selector starting at bit i % 4, so the pattern
// repeats every four items. With selector 6, item 0 reads bits 10 (Real32) and item 1 reads bits
// 11 (Real64). Each item points at slot i of its type's array, and count is 1 to 8, which matches
// the arrays.
std::vector<Item> MixedItems(Places& p, uint8_t selector, int count) {
  std::vector<Item> items;
  for (int i = 0; i < count; ++i) {
    switch ((selector >> (i % 4)) & 3) {
      case 0:
        items.push_back(tarsel::numread::Int16Item(&p.i16[i]));
        break;
      case 1:
        items.push_back(tarsel::numread::Int32Item(&p.i32[i]));
        break;
      case 2:
        items.push_back(tarsel::numread::Real32Item(&p.r32[i]));
        break;
      default:
        items.push_back(tarsel::numread::Real64Item(&p.r64[i]));
        break;
    }
  }
  return items;
}

void CallEntryPoints(const std::vector<char>& text, uint8_t selector) {
  const int32_t length = static_cast<int32_t>(text.size());
  // Empty text goes in as a null pointer with length 0.
  const char* data = text.empty() ? nullptr : text.data();
  int32_t ierr = 0;
  int16_t i16 = 0;
  int32_t i32 = 0;
  float r32 = 0;
  double r64 = 0;
  integer2_number_dll(&i16, &ierr, data, length);
  integer4_number_dll(&i32, &ierr, data, length);
  float4_number_dll(&r32, &ierr, data, length);
  float8_number_dll(&r64, &ierr, data, length);
  // Vector sizes of 0 to 8 come from the selector; at 0 the readers get *n of 0 and the empty
  // vectors' data pointers.
  const int32_t n = selector % 9;
  std::vector<int32_t> ints(static_cast<std::size_t>(n));
  std::vector<float> floats(static_cast<std::size_t>(n));
  std::vector<double> doubles(static_cast<std::size_t>(n));
  int32_t count = 0;
  integer4_vector_dll(ints.data(), &n, &count, data, length);
  float4_vector_dll(floats.data(), &n, &count, data, length);
  float8_vector_dll(doubles.data(), &n, &count, data, length);
}

void CallLongPath(const std::vector<char>& text, uint8_t selector) {
  // The path is a copy because long_path_name_dll may rewrite it in place.
  std::vector<char> path(text);
  // An odd selector passes a length one short of the buffer, and with empty text that length is
  // -1.
  const int32_t length = static_cast<int32_t>(path.size()) - (selector & 1);
  int32_t ierr = 0;
  long_path_name_dll(&ierr, path.empty() ? nullptr : path.data(), length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The first two bytes are taken as mode and selector.
  if (size < 2) {
    return 0;
  }
  const uint8_t mode = data[0];
  const uint8_t selector = data[1];
  std::vector<char> text(data + 2, data + size);
  Places places;
  // Bits 2-4 of mode give 1 to 8 items. Bits 0-1 pick the path: 0 one text, 1 its lines, 2 the
  // lexnum number and vector entry points, 3 the path entry point.
  const int count = 1 + (mode >> 2) % 8;
  std::vector<Item> items = MixedItems(places, selector, count);
  switch (mode & 3) {
    case 0:
      tarsel::numread::ReadFromText(text.empty() ? nullptr : text.data(),
                                    static_cast<std::ptrdiff_t>(text.size()), items.data(), count);
      break;
    case 1: {
      SplitLines lines(text);
      tarsel::numread::ReadFromLines(lines, items.data(), count);
      break;
    }
    case 2:
      CallEntryPoints(text, selector);
      break;
    default:
      CallLongPath(text, selector);
      break;
  }
  return 0;
}
