// The entry points of liblexnum.so over the shared number reader and the
// file-name layer.
#include "lexnum.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "numread.h"
#include "winfs.h"

namespace {

using tarsel::numread::Item;
using tarsel::numread::ItemType;
using tarsel::numread::kOk;

// long_path_name_dll's code for an existing file whose full name is longer
// than the caller's path argument.
constexpr int32_t kFullNameTooLong = 2;

// One clean number: a successful two-value read means more than one value.
template <typename T>
int32_t ReadOneNumber(ItemType type, T* value, int32_t* ierr, const char* text, int32_t length) {
  if (value == nullptr || ierr == nullptr) {
    return 0;
  }
  T pair[2] = {*value, *value};
  Item two[2] = {{type, &pair[0]}, {type, &pair[1]}};
  if (tarsel::numread::ReadFromText(text, length, two, 2) == kOk) {
    *ierr = 1;
    return 0;
  }
  // A null value leaves the holding place as it was, so the caller's value
  // is then unchanged too.
  T single = *value;
  Item one{type, &single};
  const int code = tarsel::numread::ReadFromText(text, length, &one, 1);
  if (code == kOk) {
    *value = single;
  }
  *ierr = code;
  return 0;
}

// The longest read of k = n, n-1, ..., 1 values that succeeds. A failed read
// of k values that read j items first also fails for every length above j
// and succeeds for j, so the lengths in between are skipped.
int32_t ReadVector(ItemType type, void* values, const int32_t* n, int32_t* count, const char* text,
                   int32_t length) {
  if (count == nullptr) {
    return 0;
  }
  *count = 0;
  if (values == nullptr || n == nullptr || *n < 1) {
    return 0;
  }
  int k = *n;
  while (k >= 1) {
    int items_read = 0;
    if (tarsel::numread::ReadArrayFromText(text, length, type, values, k, &items_read) == kOk) {
      *count = k;
      return 0;
    }
    k = std::min(k - 1, items_read);
  }
  return 0;
}

std::string_view WithoutTrailingBlanks(const char* path, int32_t length) {
  std::string_view name(path, length > 0 ? static_cast<std::size_t>(length) : 0);
  const std::size_t last = name.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1);
}

}  // namespace

extern "C" {

int32_t integer2_number_dll(int16_t* value, int32_t* ierr, const char* text, int32_t length) {
  return ReadOneNumber(ItemType::kInt16, value, ierr, text, length);
}

int32_t integer4_number_dll(int32_t* value, int32_t* ierr, const char* text, int32_t length) {
  return ReadOneNumber(ItemType::kInt32, value, ierr, text, length);
}

int32_t float4_number_dll(float* value, int32_t* ierr, const char* text, int32_t length) {
  return ReadOneNumber(ItemType::kReal32, value, ierr, text, length);
}

int32_t float8_number_dll(double* value, int32_t* ierr, const char* text, int32_t length) {
  return ReadOneNumber(ItemType::kReal64, value, ierr, text, length);
}

int32_t integer4_vector_dll(int32_t* values, const int32_t* n, int32_t* count, const char* text,
                            int32_t length) {
  return ReadVector(ItemType::kInt32, values, n, count, text, length);
}

int32_t float4_vector_dll(float* values, const int32_t* n, int32_t* count, const char* text,
                          int32_t length) {
  return ReadVector(ItemType::kReal32, values, n, count, text, length);
}

int32_t float8_vector_dll(double* values, const int32_t* n, int32_t* count, const char* text,
                          int32_t length) {
  return ReadVector(ItemType::kReal64, values, n, count, text, length);
}

int32_t long_path_name_dll(int32_t* ierr, char* path, int32_t length) {
  if (ierr == nullptr) {
    return 0;
  }
  // A path of no characters names nothing.
  if (path == nullptr || length <= 0) {
    *ierr = 1;
    return 0;
  }
  const std::optional<std::string> full =
      tarsel::fs::FullPathName(WithoutTrailingBlanks(path, length));
  if (!full) {
    *ierr = 1;
    return 0;
  }
  const std::size_t room = static_cast<std::size_t>(length);
  // A full name cut to fit would name another file, or none: the caller
  // keeps its own name and learns that the full one does not fit.
  if (full->size() > room) {
    *ierr = kFullNameTooLong;
    return 0;
  }
  std::memcpy(path, full->data(), full->size());
  std::memset(path + full->size(), ' ', room - full->size());
  *ierr = 0;
  return 0;
}

}  // extern "C"
