// A small fixed pool of worker threads for the data-parallel passes of the
// product-formula step. Workers are started at their first need and kept;
// between runs they spin briefly and then sleep. One run at a time: the
// engine is not re-entrant.
//
// The pool never ends its host: a worker that cannot be started (thread
// limit reached, no memory) is not tried again, and runs go on with the
// workers that did start, down to the calling thread alone. Every user
// splits its work by the count its task is given, so results do not depend
// on how many threads there are.
#pragma once

#include <atomic>
#include <thread>

#include "simd/parallelism.h"

namespace korvex {

class ThreadPool {
 public:
  static constexpr int kMaxThreads = korvex::kMaxThreads;
  using Task = void (*)(void* context, int index, int count);
  // The body of worker `index`, started on a thread of its own.
  using WorkerBody = void (*)(ThreadPool* pool, int index, unsigned seen);
  // Starts body(pool, index, seen) on a new thread; may throw (as
  // std::thread does, std::system_error or std::bad_alloc) or return a
  // thread that is not joinable when it cannot. A test seam: the default
  // starts a std::thread.
  using ThreadStarter = std::thread (*)(WorkerBody body, ThreadPool* pool, int index,
                                        unsigned seen);

  explicit ThreadPool(ThreadStarter starter = nullptr);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  // Stops and joins every worker (at process exit, or when the library is
  // unloaded).
  ~ThreadPool();

  // Runs task(context, i, n) for i = 0 .. n-1 at the same time, i = 0 on
  // the calling thread, and returns n when all have returned. n is count
  // clamped to 1 .. kMaxThreads, and to the workers that could be started.
  int Run(int count, Task task, void* context);

  // Workers that could not be started cap later runs at this many tasks.
  int capacity() const { return capacity_; }

  // Test seam: the starter of the workers not started yet.
  void set_starter_for_testing(ThreadStarter starter);

  // Inside a task: waits until all count tasks of the run have arrived.
  void Sync();

 private:
  struct Worker {
    std::thread thread;
    std::atomic<unsigned> epoch{0};  // raised once per run it takes part in
  };

  // Starts the missing workers below `count`; returns the tasks a run can
  // have (count, or fewer when a worker could not be started).
  int StartWorkers(int count);
  static void WorkerMain(ThreadPool* pool, int index, unsigned seen);
  void WorkerLoop(int index, unsigned seen);

  ThreadStarter starter_;
  int capacity_ = kMaxThreads;

  Worker workers_[kMaxThreads];  // [0] unused: the caller is task 0
  std::atomic<bool> stopping_{false};
  std::atomic<int> pending_{0};  // workers of the current run not yet done
  std::atomic<unsigned> arrived_{0};
  std::atomic<unsigned> generation_{0};  // raised when a Sync completes
  // The current run; written before the workers' epochs are raised.
  Task task_ = nullptr;
  void* context_ = nullptr;
  int count_ = 1;
};

// The engine's pool.
ThreadPool& StepThreadPool();

}  // namespace korvex
