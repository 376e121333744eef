// The step thread pool: every task of a run runs once, a run returns only
// when all have finished, Sync separates the phases of a run, and a pool
// stops its workers when it is destroyed.
#include "simd/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace korvex {
namespace {

struct Phases {
  static constexpr int kPhases = 6;
  ThreadPool* pool = nullptr;
  std::vector<int> slot;  // slot[i]: the last phase task i finished
  std::atomic<int> mismatches{0};
  std::atomic<int> runs{0};
};

// Each task marks its slot with the phase number; after a Sync every slot
// must show that phase.
void PhaseTask(void* context, int index, int count) {
  Phases& p = *static_cast<Phases*>(context);
  p.runs.fetch_add(1, std::memory_order_relaxed);
  for (int phase = 1; phase <= Phases::kPhases; ++phase) {
    p.slot[index] = phase;
    p.pool->Sync();
    for (int i = 0; i < count; ++i) {
      if (p.slot[i] != phase) {
        p.mismatches.fetch_add(1, std::memory_order_relaxed);
      }
    }
    p.pool->Sync();  // nobody overwrites a slot before all have checked
  }
}

TEST(ThreadPool, RunsEveryTaskOnceAndSyncSeparatesPhases) {
  ThreadPool pool;
  Phases phases;
  phases.pool = &pool;
  for (int round = 0; round < 50; ++round) {
    for (int count : {1, 2, 3, 8, 5, 12}) {
      phases.slot.assign(count, 0);
      phases.runs = 0;
      pool.Run(count, PhaseTask, &phases);
      // Run has returned: every task has finished all its phases.
      ASSERT_EQ(phases.runs.load(), count) << "count=" << count;
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(phases.slot[i], Phases::kPhases) << "count=" << count << " task=" << i;
      }
    }
  }
  EXPECT_EQ(phases.mismatches.load(), 0);
}

TEST(ThreadPool, CountsAreClampedToThePoolCapacity) {
  ThreadPool pool;
  std::atomic<int> tasks{0};
  std::atomic<int> largest_count{0};
  struct Context {
    std::atomic<int>* tasks;
    std::atomic<int>* largest_count;
  } context{&tasks, &largest_count};
  const auto task = [](void* c, int, int count) {
    auto& ctx = *static_cast<Context*>(c);
    ctx.tasks->fetch_add(1);
    ctx.largest_count->store(count);
  };
  pool.Run(ThreadPool::kMaxThreads + 10, task, &context);
  EXPECT_EQ(tasks.load(), ThreadPool::kMaxThreads);
  EXPECT_EQ(largest_count.load(), ThreadPool::kMaxThreads);
  tasks = 0;
  pool.Run(0, task, &context);
  EXPECT_EQ(tasks.load(), 1);
}

// Pools come and go (as the engine library does when it is unloaded): each
// destruction must stop and join its workers, idle or just used.
TEST(ThreadPool, DestructionJoinsWorkers) {
  for (int i = 0; i < 20; ++i) {
    ThreadPool pool;
    Phases phases;
    phases.pool = &pool;
    phases.slot.assign(4, 0);
    pool.Run(4, PhaseTask, &phases);
    EXPECT_EQ(phases.mismatches.load(), 0);
  }
}

}  // namespace
}  // namespace korvex
