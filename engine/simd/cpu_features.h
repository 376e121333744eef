// The vector instruction sets the processor reports at run time.
#pragma once

namespace korvex {

struct CpuFeatures {
  bool avx512f = false;
  bool avx2 = false;
};

// Asked of the processor once; later calls return the same answer.
const CpuFeatures& ProcessorFeatures();

}  // namespace korvex
