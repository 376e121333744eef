/*
 * Asks the processor for AVX-512F and AVX2 support once and caches the answer.
 */
#include "simd/cpu_features.h"

namespace korvex {

const CpuFeatures& ProcessorFeatures() {
  static const CpuFeatures features = [] {
    // The CPU model must be initialised before the supports queries read it.
    __builtin_cpu_init();
    CpuFeatures f;
    f.avx512f = __builtin_cpu_supports("avx512f");
    f.avx2 = __builtin_cpu_supports("avx2");
    return f;
  }();
  return features;
}

}  // namespace korvex
