// One product-formula step of a Heisenberg ring (all three couplings) with
// fields on every qubit, for 8 to 16 qubits: the straightforward reference
// step, the production step on one thread and on every core (threads only
// from 12 qubits; all_cores_any_size shares smaller states too, which shows
// where that threshold comes from). At the end a table gives the ratios of
// the times measured in this run. A second group
// times each fast operation alone on one thread (where a step's time goes)
// next to its reference kernel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "kernels/kernels.h"
#include "model/numerics.h"
#include "model/operation.h"
#include "model/phase_tables.h"
#include "model/step.h"
#include "ratio_reporter.h"
#include "simd/fast_kernels.h"
#include "simd/parallelism.h"

namespace {

using korvex::FastOp;
using korvex::FastOpKind;

korvex::Operation HeisenbergRing(int L) {
  korvex::Operation op;
  for (int i = 1; i <= L; ++i) {
    const int j = i % L + 1;
    op.pairs[op.npairs++] = {i < j ? i : j, i < j ? j : i, 1.0, 0.9, 1.1};
  }
  op.no_jx = false;
  op.no_jy = false;
  for (int j = 1; j <= L; ++j) {
    double* f = op.field[j];
    f[korvex::kHx0] = 0.3;
    f[korvex::kHx1] = 0.1;
    f[korvex::kOx1] = 2.0;
    f[korvex::kHy0] = -0.2;
    f[korvex::kHz0] = 0.5 + 0.01 * j;
  }
  op.tau = 0.01;
  op.empty = false;
  return op;
}

korvex::Operation SetUpRing(int L) {
  const korvex::Operation op = HeisenbergRing(L);
  korvex::SetupRunTables(L);
  korvex::PrepareAllUp();
  korvex::BuildPhaseTables(op);
  korvex::EvaluateFields(op, 0.5 * op.tau);
  return op;
}

// The qubit counts of the step comparison.
constexpr int kStepSizes[] = {8, 10, 11, 12, 14, 16};

void StepSizes(benchmark::internal::Benchmark* b) {
  for (int L : kStepSizes) {
    b->Arg(L);
  }
  b->Unit(benchmark::kMicrosecond);
}

enum class StepKind { kReference, kOneThread, kAllCores, kAllCoresAnySize };

void BM_Step(benchmark::State& state, StepKind kind) {
  const int L = static_cast<int>(state.range(0));
  const korvex::Operation op = SetUpRing(L);
  korvex::SetThreadCount(kind == StepKind::kOneThread ? 1 : 0);
  korvex::SetStepMinThreadedQubits(kind == StepKind::kAllCoresAnySize ? 1 : -1);
  const double half_tau = 0.5 * op.tau;
  for (auto _ : state) {
    if (kind == StepKind::kReference) {
      korvex::ReferenceProductFormulaStep(op, half_tau);
    } else {
      korvex::ProductFormulaStep(op, half_tau);
    }
    benchmark::ClobberMemory();
  }
  korvex::SetThreadCount(0);
  korvex::SetStepMinThreadedQubits(-1);
  state.SetItemsProcessed(state.iterations() * (int64_t{1} << L));
}

BENCHMARK_CAPTURE(BM_Step, reference, StepKind::kReference)->Apply(StepSizes);
BENCHMARK_CAPTURE(BM_Step, one_thread, StepKind::kOneThread)->Apply(StepSizes);
BENCHMARK_CAPTURE(BM_Step, all_cores, StepKind::kAllCores)->Apply(StepSizes);
BENCHMARK_CAPTURE(BM_Step, all_cores_any_size, StepKind::kAllCoresAnySize)->Apply(StepSizes);

// One operation of the step alone at 16 qubits: fast on one thread (arg 1)
// or the reference kernel (arg 0).
void BM_Operation(benchmark::State& state, FastOpKind kind) {
  const int L = 16;
  const bool fast = state.range(0) != 0;
  korvex::SetThreadCount(1);
  korvex::SetStepMinThreadedQubits(-1);
  SetUpRing(L);
  korvex::NumericsState& st = korvex::Numerics();
  FastOp op;
  op.kind = kind;
  op.h = st.hx;
  op.dt = 0.01;
  op.c = st.cos_x;
  op.s = st.sin_x;
  op.direction = 1;
  op.b = 0;  // factor 1: the state stays as it is
  for (auto _ : state) {
    if (fast) {
      korvex::RunFastOps(L, st.psi_r, st.psi_i, &op, 1);
    } else {
      switch (kind) {
        case FastOpKind::kFieldRotation:
          korvex::apply_field_rotation(L, st.nh, st.psi_r, st.psi_i, op.h, op.dt,
                                       st.bit_index_table, st.bit_values);
          break;
        case FastOpKind::kDiagonalPhase:
          korvex::apply_diagonal_phase(st.nst, op.c, op.s, st.psi_r, st.psi_i);
          break;
        case FastOpKind::kRotateY:
          korvex::rotate_y_basis(L, st.nh, st.psi_r, st.psi_i, 1, st.bit_index_table,
                                 st.bit_values);
          break;
        case FastOpKind::kRotateX:
          korvex::rotate_x_basis(L, st.nh, st.psi_r, st.psi_i, 1, st.bit_index_table,
                                 st.bit_values);
          break;
        case FastOpKind::kRenormalise:
          korvex::renormalise_rotations(L, st.nst, st.psi_r, st.psi_i, 0);
          break;
      }
    }
    benchmark::ClobberMemory();
  }
  korvex::SetThreadCount(0);
  korvex::SetStepMinThreadedQubits(-1);
}

// Argument 0: the reference kernel; 1: the fast operation.
void ReferenceAndFast(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_Operation, field_rotation, FastOpKind::kFieldRotation)
    ->Apply(ReferenceAndFast);
BENCHMARK_CAPTURE(BM_Operation, diagonal_phase, FastOpKind::kDiagonalPhase)
    ->Apply(ReferenceAndFast);
BENCHMARK_CAPTURE(BM_Operation, rotate_y, FastOpKind::kRotateY)->Apply(ReferenceAndFast);
BENCHMARK_CAPTURE(BM_Operation, rotate_x, FastOpKind::kRotateX)->Apply(ReferenceAndFast);
BENCHMARK_CAPTURE(BM_Operation, renormalise, FastOpKind::kRenormalise)->Apply(ReferenceAndFast);

// The console output, then the step ratios of this run.
class StepRatioReporter : public tarsel_bench::RatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nstep times (us) and ratios, %u cores\n", std::thread::hardware_concurrency());
    std::printf("%3s %12s %12s %12s %10s %10s\n", "L", "reference", "1 thread", "all cores",
                "ref/1thr", "1thr/all");
    for (int L : kStepSizes) {
      const double ref = Time("BM_Step/reference/", L);
      const double one = Time("BM_Step/one_thread/", L);
      const double all = Time("BM_Step/all_cores/", L);
      if (ref > 0 && one > 0 && all > 0) {
        std::printf("%3d %12.2f %12.2f %12.2f %10.2f %10.2f\n", L, ref, one, all, ref / one,
                    one / all);
      }
    }
  }

 private:
  double Time(const std::string& prefix, int L) const {
    return RatioReporter::Time(prefix + std::to_string(L));
  }
};

}  // namespace

int main(int argc, char** argv) {
  StepRatioReporter reporter;
  return tarsel_bench::RunWithReporter(argc, argv, reporter);
}
