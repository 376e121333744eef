// One product-formula step of a Heisenberg ring (all three couplings) with
// fields on every qubit, for 8 to 16 qubits.
#include <benchmark/benchmark.h>

#include "numerics.h"
#include "operation.h"

namespace {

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

void BM_ProductFormulaStep(benchmark::State& state) {
  const int L = static_cast<int>(state.range(0));
  const korvex::Operation op = HeisenbergRing(L);
  korvex::SetupRunTables(L);
  korvex::PrepareAllUp();
  korvex::BuildPhaseTables(op);
  const double half_tau = 0.5 * op.tau;
  korvex::EvaluateFields(op, half_tau);
  for (auto _ : state) {
    korvex::ProductFormulaStep(op, half_tau);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (int64_t{1} << L));
  state.counters["amplitudes"] = static_cast<double>(1 << L);
}

BENCHMARK(BM_ProductFormulaStep)->Arg(8)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
