// How the qubits are grouped, which vector version sums each group, and
// which thread runs it.
#include "simd/fast_expectation.h"

#include <algorithm>

#include "kernels/capacity.h"
#include "kernels/kernels.h"
#include "simd/cpu_features.h"
#include "simd/fast_expectation_group.h"
#include "simd/parallelism.h"
#include "simd/thread_pool.h"

namespace korvex {
namespace {

// Below this many qubits the groups stay on the calling thread. Alone, the
// sums of 11 qubits take 5 us on eight threads against 10 on one; but right
// after a step shared among the threads (the state spread over their
// caches) a resumed call of 11 qubits takes 68 us threaded against 46, and
// from 13 qubits the threads win (bench_korvex_call_bench).
constexpr int kDefaultMinThreadedQubits = 12;

using GroupSums = void (*)(int L, const double* re, const double* im, int first, double* sx,
                           double* sy, double* sz);

struct Version {
  int qubits;  // side by side
  GroupSums sums;
};

int& RequestedGroupQubits() {
  static int qubits = 0;
  return qubits;
}

int& MinThreadedQubits() {
  static int min_qubits = kDefaultMinThreadedQubits;
  return min_qubits;
}

// The versions the processor has, the vector width allows and a state of nh
// pairs can use (group size <= nh), narrowest first; two qubits side by
// side are always possible.
int UsableVersions(int nh, Version (&versions)[3]) {
  const CpuFeatures& cpu = ProcessorFeatures();
  const int width = VectorWidth();
  const bool avx512 = cpu.avx512f && (width == 0 || width >= kAvx512Width);
  const bool avx2 = cpu.avx2 && (width == 0 || width >= kAvx2Width);
  const int requested = RequestedGroupQubits();
  const auto allowed = [&](int qubits) {
    return qubits <= nh && (requested == 0 || qubits <= requested);
  };
  int count = 0;
  if (avx2 && nh >= kAvx2GroupQubits) {
    versions[count++] = {kSse2GroupQubits, ExpectationPairAvx2};
  } else {
    versions[count++] = {kSse2GroupQubits, ExpectationGroupSse2};
  }
  if (avx2 && allowed(kAvx2GroupQubits))
    versions[count++] = {kAvx2GroupQubits, ExpectationGroupAvx2};
  if (avx512 && allowed(kAvx512GroupQubits))
    versions[count++] = {kAvx512GroupQubits, ExpectationGroupAvx512};
  return count;
}

// A group of qubits first .. first + version.qubits - 1, summed by one
// version; a group of one qubit is a lone qubit for spin_expectation itself.
struct Group {
  int first = 1;
  Version version{1, nullptr};
};

struct Schedule {
  Group groups[kMaxSites];
  int count = 0;
};

// Groups of the widest version first (a group costs much the same whatever
// its width, measured), as many as leave every thread a group; then the
// remaining qubits in the narrowest group that holds them all, or alone.
// Each group's first qubit has a bit value of at least its width, except
// the first group's, which the versions handle.
Schedule PlanGroups(int L, int threads) {
  Version versions[3];
  const int count = UsableVersions(1 << (L - 1), versions);
  int wide = count - 1;
  while (wide > 0 && L / versions[wide].qubits < threads)
    --wide;
  Schedule schedule;
  int first = 1;
  while (L - first + 1 >= versions[wide].qubits) {
    schedule.groups[schedule.count++] = {first, versions[wide]};
    first += versions[wide].qubits;
  }
  const int left = L - first + 1;
  if (left == 1) {
    schedule.groups[schedule.count++] = {first, Version{1, nullptr}};
  } else if (left > 1) {
    int v = 0;
    while (versions[v].qubits < left)
      ++v;
    schedule.groups[schedule.count++] = {first, versions[v]};
  }
  return schedule;
}

struct ExpectationRun {
  int L = 0;
  const double* re = nullptr;
  const double* im = nullptr;
  double* sx = nullptr;
  double* sy = nullptr;
  double* sz = nullptr;
  Schedule schedule;
};

void SumLoneQubit(const ExpectationRun& run, int j) {
  int bit_values[kMaxSites];
  for (int i = 0; i < run.L; ++i)
    bit_values[i] = 1 << i;
  spin_expectation(1 << (run.L - 1), run.re, run.im, j, run.sx[j - 1], run.sy[j - 1], run.sz[j - 1],
                   nullptr, bit_values);
}

// Task `index` of `count` takes every count-th group; each group's sums
// stay on one thread.
void RunGroups(void* context, int index, int count) {
  const ExpectationRun& run = *static_cast<const ExpectationRun*>(context);
  for (int g = index; g < run.schedule.count; g += count) {
    const Group& group = run.schedule.groups[g];
    if (group.version.sums == nullptr) {
      SumLoneQubit(run, group.first);
    } else {
      group.version.sums(run.L, run.re, run.im, group.first, run.sx, run.sy, run.sz);
    }
  }
}

}  // namespace

void SetExpectationGroupQubits(int qubits) {
  RequestedGroupQubits() = qubits;
}

void SetExpectationMinThreadedQubits(int min_qubits) {
  MinThreadedQubits() = min_qubits < 0 ? kDefaultMinThreadedQubits : min_qubits;
}

void FastSpinExpectations(int L, const double* re, const double* im, double* sx, double* sy,
                          double* sz) {
  if (L < 1 || L > kMaxSites) {
    return;
  }
  ExpectationRun run;
  run.L = L;
  run.re = re;
  run.im = im;
  run.sx = sx;
  run.sy = sy;
  run.sz = sz;
  const int wanted_threads = L >= MinThreadedQubits() ? ThreadCount() : 1;
  run.schedule = PlanGroups(L, wanted_threads);
  const int threads = std::min(wanted_threads, run.schedule.count);
  if (threads > 1) {
    StepThreadPool().Run(threads, RunGroups, &run);  // may run fewer
  } else {
    RunGroups(&run, 0, 1);
  }
}

}  // namespace korvex
