// libkorvex.so starts its step threads for a run large enough to share and
// stops them again when it is unloaded; a reload starts afresh.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "korvex.h"

namespace {

int ThreadsOfThisProcess() {
  int count = 0;
  DIR* dir = opendir("/proc/self/task");
  if (dir == nullptr) {
    return -1;
  }
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') {
      ++count;
    }
  }
  closedir(dir);
  return count;
}

std::string LibraryPath() {
  const char* dir = std::getenv("TARSEL_BIN_DIR");
  return std::string(dir ? dir : ".") + "/libkorvex.so";
}

// A 12-qubit Heisenberg chain end to end: two field steps of two steps.
int32_t RunTwelveQubits(korvexdll_fn korvexdll) {
  int32_t status = 0, more_steps = 0, step_mode = 0, no_output = 1, operation = -1;
  double x[32] = {}, y[32] = {}, z[32] = {};
  int32_t pause[4] = {0, 0, 0, 0};
  char name[32];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, "prog.tsp", 8);
  for (int call = 0; call < 100; ++call) {
    korvexdll(&status, &more_steps, &step_mode, &no_output, &operation, x, y, z, pause, name, 32);
    if (status != 0 || (more_steps == 0 && pause[0] == 0)) {
      break;
    }
  }
  return status;
}

TEST(StepThreads, StopWhenTheLibraryIsUnloaded) {
  if (std::thread::hardware_concurrency() < 2) {
    GTEST_SKIP() << "one core: the step runs on the calling thread";
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarsel_unload_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream("chain.mi") << "INITIAL STATE : SPIN UP\nEND\n"
                            << "HEISENBERG INTERACTION\n1 12 1 1 1\nEND\n"
                            << "NUMBER OF FIELD STEPS\n2\nEND\n"
                            << "NUMBER OF INTERMEDIATE TIME STEPS\n2\nEND\n"
                            << "TIME STEP\n0.1\nEND\n";
  std::ofstream("prog.tsp") << "@chain.mi\n";

  // A thread started and joined first: a runtime's helper thread that
  // comes with the first thread (ThreadSanitizer has one) is then counted.
  std::thread([] {}).join();
  const int threads_before = ThreadsOfThisProcess();
  for (int round = 0; round < 3; ++round) {
    void* handle = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto korvexdll = reinterpret_cast<korvexdll_fn>(dlsym(handle, "korvexdll"));
    ASSERT_NE(korvexdll, nullptr);
    EXPECT_EQ(RunTwelveQubits(korvexdll), 0) << "round " << round;
    EXPECT_GT(ThreadsOfThisProcess(), threads_before) << "round " << round;
    EXPECT_EQ(dlclose(handle), 0);
    EXPECT_EQ(dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "the library stayed loaded";
    EXPECT_EQ(ThreadsOfThisProcess(), threads_before) << "round " << round;
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}

}  // namespace
