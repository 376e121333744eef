// Running a sequence of fast operations: the plan (cached), the numbers
// formed once per call, the choice of vector version, and the threads.
#include "simd/fast_kernels.h"

#include <algorithm>
#include <cmath>

#include "kernels/kernels.h"
#include "simd/cpu_features.h"
#include "simd/fast_pass.h"
#include "simd/parallelism.h"
#include "simd/step_plan.h"
#include "simd/thread_pool.h"

namespace korvex {
namespace {

// Chunks of 2^11 amplitudes (32 KiB of real and imaginary parts) stay in
// the 48 KiB L1 cache while a pass works on them.
constexpr int kChunkBits = 11;
// Runs of at least 32 amplitudes (four 64-byte lines of each part): the
// rows of a gathered chunk stay long enough for the caches to stream them.
// Shorter runs mean fewer passes but cost more per pass (measured).
constexpr int kLineBits = 5;
// Below this many qubits a step is too short to share: at 11 qubits eight
// threads take 50 us against 35 us on one, at 12 qubits 60 us against 90
// (bench_product_formula_step).
constexpr int kDefaultMinThreadedQubits = 12;

static_assert(kChunkBits <= kMaxChunkBits, "scratch too small for a chunk");

int& MinThreadedQubits() {
  static int min_qubits = kDefaultMinThreadedQubits;
  return min_qubits;
}

// What a plan depends on; pointers and numbers change from call to call.
struct PlanKey {
  int L = -1;
  int chunk_bits = 0;
  int count = 0;
  FastOpKind kinds[kMaxFastOps] = {};
  int directions[kMaxFastOps] = {};

  bool operator==(const PlanKey&) const = default;
};

struct FastRun {
  PlanKey key;
  StepPlan plan;
  FastInputs inputs;
  ChunkRunner runner = nullptr;
  alignas(64) double scratch[kMaxThreads][2][1 << kMaxChunkBits];
};

FastRun& Run() {
  static FastRun run;
  return run;
}

int CeilLog2(int x) {
  int bits = 0;
  while ((1 << bits) < x) {
    ++bits;
  }
  return bits;
}

ChunkRunner SelectRunner(int L, int requested_width) {
  const CpuFeatures& cpu = ProcessorFeatures();
  const int line = 1 << std::min(L, kLineBits);
  const int wanted = requested_width > 0 ? requested_width : kAvx512Width;
  if (wanted >= kAvx512Width && cpu.avx512f && line >= kAvx512Width) {
    return RunChunkAvx512;
  }
  if (wanted >= kAvx2Width && cpu.avx2 && line >= kAvx2Width) {
    return RunChunkAvx2;
  }
  return RunChunkSse2;
}

void PrepareInputs(int L, double* re, double* im, const FastOp* ops, int count, FastInputs& in) {
  in.L = L;
  in.re = re;
  in.im = im;
  in.ops = ops;
  for (int i = 0; i < count; ++i) {
    const FastOp& op = ops[i];
    if (op.kind == FastOpKind::kFieldRotation) {
      for (int j = 0; j < L; ++j) {
        // Formed exactly as apply_field_rotation forms them.
        const double alpha = 0.5 * op.dt * op.h[j];
        in.field_c[i][j] = std::cos(alpha);
        in.field_s[i][j] = std::sin(alpha);
      }
    } else if (op.kind == FastOpKind::kRenormalise) {
      in.scale[i] = 1.0 / PowerOfTwo(L * op.b);
    }
  }
}

const StepPlan& PlanFor(int L, int chunk_bits, const FastOp* ops, int count, FastRun& run) {
  PlanKey key;
  key.L = L;
  key.chunk_bits = chunk_bits;
  key.count = count;
  for (int i = 0; i < count; ++i) {
    key.kinds[i] = ops[i].kind;
    key.directions[i] = ops[i].kind == FastOpKind::kRotateY || ops[i].kind == FastOpKind::kRotateX
                            ? (ops[i].direction >= 0 ? 1 : -1)
                            : 0;
  }
  if (!(key == run.key)) {
    BuildStepPlan(L, chunk_bits, kLineBits, ops, count, run.plan);
    run.key = key;
  }
  return run.plan;
}

// Task i of `count` takes its share of the chunks of every pass; a pass
// starts only when every task has finished the one before.
void RunPasses(void* context, int index, int count) {
  FastRun& run = *static_cast<FastRun*>(context);
  const StepPlan& plan = run.plan;
  const int chunks = ChunkCount(plan);
  const int first = chunks * index / count;
  const int last = chunks * (index + 1) / count;
  double* scratch_re = run.scratch[index][0];
  double* scratch_im = run.scratch[index][1];
  for (int p = 0; p < plan.pass_count; ++p) {
    if (p > 0 && count > 1) {
      StepThreadPool().Sync();
    }
    for (int c = first; c < last; ++c) {
      run.runner(plan, plan.passes[p], c, run.inputs, scratch_re, scratch_im);
    }
  }
}

}  // namespace

void SetStepMinThreadedQubits(int min_qubits) {
  MinThreadedQubits() = min_qubits < 0 ? kDefaultMinThreadedQubits : min_qubits;
}

void RunFastOps(int L, double* re, double* im, const FastOp* ops, int count) {
  if (L < 1 || L > kMaxSites || count < 1 || count > kMaxFastOps) {
    return;
  }
  FastRun& run = Run();
  const int threads = L >= MinThreadedQubits() ? ThreadCount() : 1;
  const int chunk_bits =
      threads > 1 ? std::min(kChunkBits, L - CeilLog2(threads)) : std::min(kChunkBits, L);
  PlanFor(L, chunk_bits, ops, count, run);
  PrepareInputs(L, re, im, ops, count, run.inputs);
  run.runner = SelectRunner(L, VectorWidth());
  if (threads > 1) {
    StepThreadPool().Run(threads, RunPasses, &run);  // may run fewer
  } else {
    RunPasses(&run, 0, 1);
  }
}

}  // namespace korvex
