// A whole korvexdll run of one operation: 16 qubits, 100 field steps of 10
// intermediate steps, without and with the qubit and state files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "korvex.h"

namespace {

// Writes the program into a fresh temporary directory and enters it.
std::string PrepareDirectory() {
  char tmpl[] = "/tmp/korvex-bench.XXXXXX";
  if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0)
    std::abort();
  std::FILE* mi = std::fopen("b.mi", "w");
  std::fputs("INITIAL STATE : SPIN UP\nEND\nHEISENBERG INTERACTION\n", mi);
  for (int j = 1; j < 16; ++j)
    std::fprintf(mi, "%d %d 1 0.5 0.25\n", j, j + 1);
  std::fputs("END\n", mi);
  for (int j = 1; j <= 16; ++j) {
    std::fprintf(mi, "SPIN : %d\n0.1 0.2 1 0.05 0 0 0.3 0.1 2 0 0.5 0\nEND\n", j);
  }
  std::fputs(
      "NUMBER OF FIELD STEPS\n100\nEND\nNUMBER OF INTERMEDIATE TIME STEPS\n10\nEND\n"
      "TIME STEP\n0.01\nEND\n",
      mi);
  std::fclose(mi);
  std::FILE* prog = std::fopen("prog.tsp", "w");
  std::fputs("@b.mi\n", prog);
  std::fclose(prog);
  return tmpl;
}

void RunOnce(int32_t no_output) {
  int32_t status = 0, more_steps = 0, step_mode = 0, operation = -1;
  int32_t pause[4] = {0, 0, 0, 0};
  static double x[32], y[32], z[32];
  char name[32];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, "prog.tsp", 8);
  korvexdll(&status, &more_steps, &step_mode, &no_output, &operation, x, y, z, pause, name, 32);
  if (status != 0 || more_steps != 0)
    std::abort();
}

void BM_WholeCall(benchmark::State& state) {
  const std::string dir = PrepareDirectory();
  const int32_t no_output = static_cast<int32_t>(state.range(0));
  for (auto _ : state)
    RunOnce(no_output);
  state.SetLabel(no_output ? "no_output 1" : "no_output 0 (qubit and state files)");
  std::string cleanup = "rm -rf " + dir;
  if (chdir("/tmp") != 0 || std::system(cleanup.c_str()) != 0)
    state.SkipWithError("cleanup");
}
BENCHMARK(BM_WholeCall)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
