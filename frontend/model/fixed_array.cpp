/*
 * Writes one line to the standard error stream for each index that lies outside its range.
 */
#include "fixed_array.h"

#include <cstdio>

namespace tarsel::detail {

void ReportIndexOutOfRange(long long index, int lo, int hi) {
  std::fprintf(stderr, "tarselgui: index %lld outside %d To %d ignored\n", index, lo, hi);
}

}  // namespace tarsel::detail
