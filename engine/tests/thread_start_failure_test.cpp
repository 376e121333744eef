// Issue 10: the step thread pool never ends its host. A worker that cannot
// be started (std::system_error, std::bad_alloc, a thread that is not
// joinable) leaves the run to the workers that did start, down to the
// calling thread alone, with bit-identical results; and the pool is sized
// by the processors the process may use.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <new>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include "engine_amplitudes.h"
#include "kernels/kernels.h"
#include "model/numerics.h"
#include "model/phase_tables.h"
#include "model/step.h"
#include "ring_model.h"
#include "simd/fast_expectation.h"
#include "simd/parallelism.h"
#include "simd/processors.h"
#include "simd/thread_pool.h"

namespace korvex {
namespace {

struct Count {
  std::atomic<int> tasks{0};
  std::atomic<int> largest_count{0};
  std::atomic<int> mask{0};  // bit i: task i ran
};

void CountTask(void* context, int index, int count) {
  Count& c = *static_cast<Count*>(context);
  c.tasks.fetch_add(1);
  c.largest_count.store(count);
  c.mask.fetch_or(1 << index);
}

std::atomic<int> g_started{0};
std::atomic<int> g_attempts{0};
int g_allowed = 0;

std::thread FailWithSystemError(ThreadPool::WorkerBody, ThreadPool*, int, unsigned) {
  g_attempts.fetch_add(1);
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Starts g_allowed workers, then runs out of memory.
std::thread StartSomeThenBadAlloc(ThreadPool::WorkerBody body, ThreadPool* pool, int index,
                                  unsigned seen) {
  g_attempts.fetch_add(1);
  if (g_started.load() >= g_allowed)
    throw std::bad_alloc();
  g_started.fetch_add(1);
  return std::thread(body, pool, index, seen);
}

std::thread ReturnNoThread(ThreadPool::WorkerBody, ThreadPool*, int, unsigned) {
  g_attempts.fetch_add(1);
  return std::thread();
}

TEST(ThreadStartFailure, NoWorkerMeansTheCallingThreadAlone) {
  for (ThreadPool::ThreadStarter starter : {&FailWithSystemError, &ReturnNoThread}) {
    g_attempts = 0;
    ThreadPool pool(starter);
    Count c;
    EXPECT_EQ(pool.Run(8, CountTask, &c), 1);
    EXPECT_EQ(c.tasks.load(), 1);
    EXPECT_EQ(c.largest_count.load(), 1);
    EXPECT_EQ(c.mask.load(), 1);
    EXPECT_EQ(pool.capacity(), 1);
    // A worker that could not be started is not tried again.
    const int attempts = g_attempts.load();
    Count again;
    EXPECT_EQ(pool.Run(8, CountTask, &again), 1);
    EXPECT_EQ(again.tasks.load(), 1);
    EXPECT_EQ(g_attempts.load(), attempts);
  }
}

TEST(ThreadStartFailure, RunsWithTheWorkersThatStarted) {
  g_started = 0;
  g_attempts = 0;
  g_allowed = 2;
  ThreadPool pool(StartSomeThenBadAlloc);
  Count c;
  EXPECT_EQ(pool.Run(8, CountTask, &c), 3);
  EXPECT_EQ(c.tasks.load(), 3);
  EXPECT_EQ(c.largest_count.load(), 3);
  EXPECT_EQ(c.mask.load(), 0b111);
  Count smaller;
  EXPECT_EQ(pool.Run(2, CountTask, &smaller), 2);
  EXPECT_EQ(smaller.tasks.load(), 2);
  Count again;
  EXPECT_EQ(pool.Run(12, CountTask, &again), 3);
  EXPECT_EQ(again.tasks.load(), 3);
  EXPECT_EQ(g_attempts.load(), 3) << "the failed start is not retried";
}

// The engine's own pool through the seam: a step of 14 qubits asked to use
// 8 threads, where only one worker (or none) can start, matches the
// reference step bit for bit, and so do the expectation values.
TEST(ThreadStartFailure, EngineStepIsBitIdenticalWithFewerWorkers) {
  for (int allowed : {1, 0}) {
    g_started = 0;
    g_allowed = allowed;
    StepThreadPool().set_starter_for_testing(StartSomeThenBadAlloc);
    SetThreadCount(8);
    const int L = 14;
    const Operation op = testing::RingOperation(L);
    SetupRunTables(L);
    PrepareRandomState();
    BuildPhaseTables(op);
    EvaluateFields(op, 0.005);
    const std::vector<double> start = testing::EngineState();
    ReferenceProductFormulaStep(op, 0.005);
    const std::vector<double> expected = testing::EngineState();
    NumericsState& ns = Numerics();
    testing::LoadEngineState(start);
    ProductFormulaStep(op, 0.005);
    EXPECT_EQ(testing::EngineState(), expected) << "allowed=" << allowed;
    double sx[kMaxSites], sy[kMaxSites], sz[kMaxSites];
    double rx[kMaxSites], ry[kMaxSites], rz[kMaxSites];
    FastSpinExpectations(L, ns.psi_r, ns.psi_i, sx, sy, sz);
    for (int j = 1; j <= L; ++j)
      spin_expectation(ns.nh, ns.psi_r, ns.psi_i, j, rx[j - 1], ry[j - 1], rz[j - 1],
                       ns.bit_index_table, ns.bit_values);
    EXPECT_EQ(std::memcmp(sx, rx, sizeof(double) * L), 0);
    EXPECT_EQ(std::memcmp(sy, ry, sizeof(double) * L), 0);
    EXPECT_EQ(std::memcmp(sz, rz, sizeof(double) * L), 0);
    SetThreadCount(0);
    StepThreadPool().set_starter_for_testing(nullptr);
  }
}

// A real thread limit: a child process whose user may run no further
// process (RLIMIT_NPROC 1; root first becomes nobody, since the limit does
// not bind root) runs a pool of 8 on its calling thread alone and exits
// normally instead of ending in std::terminate.
TEST(ThreadStartFailure, ChildUnderAThreadLimitRunsAlone) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(77);
    const rlimit one{1, 1};
    if (setrlimit(RLIMIT_NPROC, &one) != 0)
      _exit(77);
    ThreadPool pool;
    Count c;
    const int ran = pool.Run(8, CountTask, &c);
    _exit(ran == 1 && c.tasks.load() == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child did not exit normally (signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
  if (WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "cannot drop to an unprivileged user here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(UsableProcessors, QuotaTexts) {
  EXPECT_EQ(QuotaProcessorsOfCpuMax("max 100000\n"), 0);
  EXPECT_EQ(QuotaProcessorsOfCpuMax("200000 100000\n"), 2);
  EXPECT_EQ(QuotaProcessorsOfCpuMax("250000 100000"), 3);
  EXPECT_EQ(QuotaProcessorsOfCpuMax("50000 100000"), 1);
  EXPECT_EQ(QuotaProcessorsOfCpuMax(""), 0);
  EXPECT_EQ(QuotaProcessorsOfCpuMax("garbage"), 0);
  EXPECT_EQ(QuotaProcessorsOfCfs(-1, 100000), 0);
  EXPECT_EQ(QuotaProcessorsOfCfs(400000, 100000), 4);
  EXPECT_EQ(QuotaProcessorsOfCfs(150000, 100000), 2);
  EXPECT_EQ(CappedProcessors(8, 0), 8);
  EXPECT_EQ(CappedProcessors(8, 3), 3);
  EXPECT_EQ(CappedProcessors(2, 3), 2);
  EXPECT_EQ(CappedProcessors(0, 0), 1);
}

// Under a narrower affinity mask (as taskset sets it) the default thread
// count follows the mask, not the machine.
TEST(UsableProcessors, FollowTheAffinityMask) {
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  int first = -1;
  for (int cpu = 0; cpu < CPU_SETSIZE && first < 0; ++cpu) {
    if (CPU_ISSET(cpu, &set))
      first = cpu;
  }
  ASSERT_GE(first, 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0)
      _exit(2);
    // The first question in this process: the answer is the one processor.
    _exit(UsableProcessors() == 1 && ThreadCount() == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GE(UsableProcessors(), 1);
  EXPECT_LE(UsableProcessors(), CPU_COUNT(&set));
}

}  // namespace
}  // namespace korvex
