/*
 * Keeps the thread count and vector width in one function-local static that the setters write and
 * the readers read; a thread count of zero defers to UsableProcessors.
 */
#include "simd/parallelism.h"

#include <algorithm>

#include "simd/processors.h"

namespace korvex {
namespace {

struct Settings {
  int threads = 0;
  int vector_width = 0;
};

Settings& CurrentSettings() {
  static Settings settings;
  return settings;
}

}  // namespace

void SetThreadCount(int threads) {
  CurrentSettings().threads = std::clamp(threads, 0, kMaxThreads);
}

int ThreadCount() {
  const int threads = CurrentSettings().threads;
  if (threads > 0) {
    return threads;
  }
  // Clamped to 1 .. kMaxThreads: 40 usable processors give 32.
  return std::clamp(UsableProcessors(), 1, kMaxThreads);
}

void SetVectorWidth(int doubles) {
  CurrentSettings().vector_width = doubles;
}

int VectorWidth() {
  return CurrentSettings().vector_width;
}

}  // namespace korvex
