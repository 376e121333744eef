// What a korvexdll call costs beyond its product-formula steps.
//
// (a) one bare product-formula step of the run's model, (b) one korvexdll
// call that resumes a paused run for one intermediate step (pause_every 1:
// the step, then the qubit values at the pause), both at 8 and 16 qubits on
// one thread and on every core, with the ratio (b)/(a) in a table at the
// end; (c) a whole korvexdll run of one operation of 16 qubits, 100 field
// steps of 10 intermediate steps, without and with the qubit and state
// files. A last group times the qubit values alone (all expectation values
// of one state), fast against the reference.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "engine_state.h"
#include "kernels/kernels.h"
#include "korvex.h"
#include "model/numerics.h"
#include "model/step.h"
#include "ratio_reporter.h"
#include "simd/fast_expectation.h"
#include "simd/fast_kernels.h"
#include "simd/parallelism.h"

namespace {

// Writes the program of one operation (L qubits in a chain with all three
// couplings, time-dependent fields on every qubit) into a fresh temporary
// directory and enters it.
std::string PrepareDirectory(int L, int64_t field_steps, int64_t intermediate_steps) {
  char tmpl[] = "/tmp/korvex-bench.XXXXXX";
  if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0)
    std::abort();
  std::FILE* mi = std::fopen("b.mi", "w");
  std::fputs("INITIAL STATE : SPIN UP\nEND\nHEISENBERG INTERACTION\n", mi);
  for (int j = 1; j < L; ++j)
    std::fprintf(mi, "%d %d 1 0.5 0.25\n", j, j + 1);
  std::fputs("END\n", mi);
  for (int j = 1; j <= L; ++j) {
    std::fprintf(mi, "SPIN : %d\n0.1 0.2 1 0.05 0 0 0.3 0.1 2 0 0.5 0\nEND\n", j);
  }
  std::fprintf(mi,
               "NUMBER OF FIELD STEPS\n%lld\nEND\nNUMBER OF INTERMEDIATE TIME STEPS\n%lld\nEND\n"
               "TIME STEP\n0.01\nEND\n",
               static_cast<long long>(field_steps), static_cast<long long>(intermediate_steps));
  std::fclose(mi);
  std::FILE* prog = std::fopen("prog.tsp", "w");
  std::fputs("@b.mi\n", prog);
  std::fclose(prog);
  return tmpl;
}

void RemoveDirectory(benchmark::State& state, const std::string& dir) {
  const std::string cleanup = "rm -rf " + dir;
  if (chdir("/tmp") != 0 || std::system(cleanup.c_str()) != 0)
    state.SkipWithError("cleanup");
}

// The caller's side of a run: the counter, the pause record and the arrays.
struct Caller {
  int32_t status = 0, more_steps = 0, step_mode = 0, no_output = 0, operation = -1;
  int32_t pause[4] = {0, 0, 0, 0};
  double x[32] = {}, y[32] = {}, z[32] = {};
  char name[32];

  Caller(int32_t no_output_files, int32_t pause_every) : no_output(no_output_files) {
    pause[3] = pause_every;
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "prog.tsp", 8);
  }
  void Call() {
    korvexdll(&status, &more_steps, &step_mode, &no_output, &operation, x, y, z, pause, name, 32);
  }
  // A reset call: the engine closes the run.
  void Reset() {
    pause[0] = 0;
    operation = -2;
    Call();
  }
};

// Threads of the fast kernels: 1, or 0 for one per core.
void UseThreads(int threads) {
  korvex::SetThreadCount(threads);
}

const char* ThreadLabel(int threads) {
  return threads == 1 ? "1 thread" : "all cores";
}

// A run of `L` qubits paused after its first intermediate step, with so
// many intermediate steps that no field step ends while it is timed.
Caller StartPausedRun(benchmark::State& state, int L, std::string* dir) {
  Caller caller(1, 1);
  *dir = PrepareDirectory(L, 1, 2000000000);
  caller.Call();
  if (caller.status != 0 || caller.pause[0] != 1)
    state.SkipWithError("the run did not pause");
  return caller;
}

// (a) The run's own step, called directly.
void BM_BareStep(benchmark::State& state) {
  const int L = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  std::string dir;
  Caller caller = StartPausedRun(state, L, &dir);
  UseThreads(threads);
  const korvex::Engine& e = korvex::TheEngine();
  for (auto _ : state) {
    korvex::ProductFormulaStep(e.op, e.half_tau);
    benchmark::ClobberMemory();
  }
  caller.Reset();
  UseThreads(0);
  RemoveDirectory(state, dir);
  state.SetLabel(ThreadLabel(threads));
}

// (b) One resumed call: one intermediate step and the qubit values.
void BM_ResumedCall(benchmark::State& state) {
  const int L = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  std::string dir;
  Caller caller = StartPausedRun(state, L, &dir);
  UseThreads(threads);
  for (auto _ : state) {
    caller.Call();
    if (caller.status != 0 || caller.pause[0] != 1) {
      state.SkipWithError("the call did not pause");
      break;
    }
  }
  caller.Reset();
  UseThreads(0);
  RemoveDirectory(state, dir);
  state.SetLabel(ThreadLabel(threads));
}

void StepAndCallArgs(benchmark::internal::Benchmark* b) {
  for (int L : {8, 16})
    for (int threads : {1, 0})
      b->Args({L, threads});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_BareStep)->Apply(StepAndCallArgs);
BENCHMARK(BM_ResumedCall)->Apply(StepAndCallArgs);

// The qubit values alone: every expectation value of a state of L qubits,
// qubit by qubit with spin_expectation (reference), or all at once on one
// thread, on every core from the default size, and on every core at any
// size (which shows where that default comes from).
enum class ValuesKind { kReference, kOneThread, kAllCores, kAllCoresAnySize };

void BM_QubitValues(benchmark::State& state, ValuesKind kind) {
  const int L = static_cast<int>(state.range(0));
  std::string dir;
  Caller caller = StartPausedRun(state, L, &dir);
  UseThreads(kind == ValuesKind::kOneThread ? 1 : 0);
  korvex::SetExpectationMinThreadedQubits(kind == ValuesKind::kAllCoresAnySize ? 1 : -1);
  korvex::NumericsState& st = korvex::Numerics();
  for (auto _ : state) {
    if (kind == ValuesKind::kReference) {
      for (int j = 1; j <= L; ++j)
        korvex::spin_expectation(st.nh, st.psi_r, st.psi_i, j, st.sx[j - 1], st.sy[j - 1],
                                 st.sz[j - 1], st.bit_index_table, st.bit_values);
    } else {
      korvex::ComputeExpectationValues();
    }
    benchmark::ClobberMemory();
  }
  caller.Reset();
  UseThreads(0);
  korvex::SetExpectationMinThreadedQubits(-1);
  RemoveDirectory(state, dir);
}

void ValueSizes(benchmark::internal::Benchmark* b) {
  for (int L : {8, 10, 11, 12, 13, 14, 16})
    b->Arg(L);
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_QubitValues, reference, ValuesKind::kReference)->Apply(ValueSizes);
BENCHMARK_CAPTURE(BM_QubitValues, one_thread, ValuesKind::kOneThread)->Apply(ValueSizes);
BENCHMARK_CAPTURE(BM_QubitValues, all_cores, ValuesKind::kAllCores)->Apply(ValueSizes);
BENCHMARK_CAPTURE(BM_QubitValues, all_cores_any_size, ValuesKind::kAllCoresAnySize)
    ->Apply(ValueSizes);

// (c) A whole run: 16 qubits, 100 field steps of 10 intermediate steps.
void BM_WholeRun(benchmark::State& state) {
  const std::string dir = PrepareDirectory(16, 100, 10);
  const int32_t no_output = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    Caller caller(no_output, 0);
    caller.Call();
    if (caller.status != 0 || caller.more_steps != 0) {
      state.SkipWithError("the run failed");
      break;
    }
  }
  state.SetLabel(no_output ? "no_output 1" : "no_output 0 (qubit and state files)");
  RemoveDirectory(state, dir);
}
BENCHMARK(BM_WholeRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The console output, then the step and call times of this run side by side.
class CallRatioReporter : public tarsel_bench::RatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nbare step and resumed call (us), %u cores; target call/step < 1.05\n",
                std::thread::hardware_concurrency());
    std::printf("%3s %10s %12s %12s %10s\n", "L", "threads", "step", "call", "call/step");
    for (int L : {8, 16}) {
      for (int threads : {1, 0}) {
        char step_name[64], call_name[64];
        std::snprintf(step_name, sizeof step_name, "BM_BareStep/%d/%d", L, threads);
        std::snprintf(call_name, sizeof call_name, "BM_ResumedCall/%d/%d", L, threads);
        const double step = Time(step_name);
        const double call = Time(call_name);
        if (step > 0 && call > 0)
          std::printf("%3d %10s %12.2f %12.2f %10.3f\n", L, ThreadLabel(threads), step, call,
                      call / step);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  CallRatioReporter reporter;
  return tarsel_bench::RunWithReporter(argc, argv, reporter);
}
