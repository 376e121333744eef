// A small fixed pool of worker threads for the data-parallel passes of the
// product-formula step. Workers are started at their first need and kept;
// between runs they spin briefly and then sleep. One run at a time: the
// engine is not re-entrant.
#pragma once

#include <atomic>
#include <thread>

namespace korvex {

class ThreadPool {
 public:
  static constexpr int kMaxThreads = 32;
  using Task = void (*)(void* context, int index, int count);

  ThreadPool() = default;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  // Stops and joins every worker (at process exit, or when the library is
  // unloaded).
  ~ThreadPool();

  // Runs task(context, i, count) for i = 0 .. count-1 at the same time,
  // i = 0 on the calling thread, and returns when all have returned.
  // count is clamped to 1 .. kMaxThreads.
  void Run(int count, Task task, void* context);

  // Inside a task: waits until all count tasks of the run have arrived.
  void Sync();

 private:
  struct Worker {
    std::thread thread;
    std::atomic<unsigned> epoch{0};  // raised once per run it takes part in
  };

  void StartWorkers(int count);
  void WorkerLoop(int index, unsigned seen);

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
