// Workers wait on their own epoch counter; a run raises the epochs of the
// workers it needs. Waits poll first: a step hands work out a dozen times
// within a few hundred microseconds, far less than a sleep and wake-up.
// After a short busy spin they poll with yields, so that a participant the
// system has pre-empted (all cores busy) gets its processor back at once.
#include "simd/thread_pool.h"

#include <algorithm>

namespace korvex {
namespace {

// Busy polling, then polling with yields (about a millisecond), then sleep.
constexpr int kBusyRounds = 200;
constexpr int kYieldRounds = 2000;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// Returns the value of `a` once it differs from `old`.
template <typename T>
T WaitForChange(const std::atomic<T>& a, T old) {
  for (int i = 0; i < kBusyRounds + kYieldRounds; ++i) {
    const T now = a.load(std::memory_order_acquire);
    if (now != old) {
      return now;
    }
    if (i < kBusyRounds) {
      CpuRelax();
    } else {
      std::this_thread::yield();
    }
  }
  for (;;) {
    a.wait(old, std::memory_order_acquire);
    const T now = a.load(std::memory_order_acquire);
    if (now != old) {
      return now;
    }
  }
}

std::thread StartThread(ThreadPool::WorkerBody body, ThreadPool* pool, int index, unsigned seen) {
  return std::thread(body, pool, index, seen);
}

}  // namespace

ThreadPool::ThreadPool(ThreadStarter starter) : starter_(starter ? starter : StartThread) {}

void ThreadPool::set_starter_for_testing(ThreadStarter starter) {
  starter_ = starter ? starter : StartThread;
}

ThreadPool::~ThreadPool() {
  stopping_.store(true, std::memory_order_release);
  for (Worker& w : workers_) {
    if (w.thread.joinable()) {
      w.epoch.fetch_add(1, std::memory_order_release);
      w.epoch.notify_all();
      w.thread.join();
    }
  }
}

int ThreadPool::StartWorkers(int count) {
  count = std::min(count, capacity_);
  for (int i = 1; i < count; ++i) {
    Worker& w = workers_[i];
    if (w.thread.joinable()) {
      continue;
    }
    try {
      w.thread =
          starter_(&ThreadPool::WorkerMain, this, i, w.epoch.load(std::memory_order_relaxed));
    } catch (...) {
      // No thread (std::system_error), no memory (std::bad_alloc), or
      // whatever else the start threw: w.thread is still empty.
    }
    if (!w.thread.joinable()) {
      capacity_ = i;  // workers 1 .. i-1 run; i is not tried again
      return i;
    }
  }
  return count;
}

void ThreadPool::WorkerMain(ThreadPool* pool, int index, unsigned seen) {
  pool->WorkerLoop(index, seen);
}

void ThreadPool::WorkerLoop(int index, unsigned seen) {
  Worker& self = workers_[index];
  for (;;) {
    seen = WaitForChange(self.epoch, seen);
    if (stopping_.load(std::memory_order_acquire)) {
      return;
    }
    task_(context_, index, count_);
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      pending_.notify_all();
    }
  }
}

int ThreadPool::Run(int count, Task task, void* context) {
  count = std::clamp(count, 1, kMaxThreads);
  if (count > 1) {
    count = StartWorkers(count);
  }
  count_ = count;  // a Sync of a single task returns at once
  arrived_.store(0, std::memory_order_relaxed);
  if (count == 1) {
    task(context, 0, 1);
    return 1;
  }
  task_ = task;
  context_ = context;
  pending_.store(count - 1, std::memory_order_relaxed);
  for (int i = 1; i < count; ++i) {
    workers_[i].epoch.fetch_add(1, std::memory_order_release);
    workers_[i].epoch.notify_all();
  }
  task(context, 0, count);
  for (int left = pending_.load(std::memory_order_acquire); left != 0;
       left = pending_.load(std::memory_order_acquire)) {
    WaitForChange(pending_, left);
  }
  return count;
}

void ThreadPool::Sync() {
  if (count_ == 1) {
    return;
  }
  const unsigned generation = generation_.load(std::memory_order_acquire);
  if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == static_cast<unsigned>(count_)) {
    arrived_.store(0, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    return;
  }
  WaitForChange(generation_, generation);
}

ThreadPool& StepThreadPool() {
  static ThreadPool pool;
  return pool;
}

}  // namespace korvex
