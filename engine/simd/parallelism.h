// How wide the fast kernels work: the thread count (tasks a data-parallel
// pass is shared among, on the step thread pool) and the vector width
// (doubles per vector of the SIMD versions). The one home of both settings;
// the product-formula step and the expectation values both read them.
#pragma once

namespace korvex {

// The most tasks one pass is shared among (the pool's capacity).
constexpr int kMaxThreads = 32;

// Thread count: 0 (the default) is one per processor the process may use
// (UsableProcessors); n > 0 asks for n, for tests and benchmarks. Clamped
// to 0 .. kMaxThreads. A pool that cannot start that many runs fewer.
void SetThreadCount(int threads);
// The count a pass asks for: the setting, or the usable processors.
int ThreadCount();

// Vector width in doubles per vector of every SIMD version.
constexpr int kSse2Width = 2;
constexpr int kAvx2Width = 4;
constexpr int kAvx512Width = 8;

// Vector width: 0 (the default) is the widest the processor has; 2, 4 or 8
// asks for at most that width, for tests and benchmarks. A version the
// processor lacks, or one wider than a small state, gives way to the next
// narrower.
void SetVectorWidth(int doubles);
// The width asked for (0: the widest).
int VectorWidth();

}  // namespace korvex
