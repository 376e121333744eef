// Drives korvexdll through its C signature, loaded by name from the build's
// output directory, in a private temporary working directory.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "korvex.h"

namespace korvex_test {

// The function-local static resolves the library once per process, and a failure stays cached as
// null. The handle is never closed, so the library stays loaded. A relative "." is resolved
// against the current folder at the first call, which is why SetUp calls this before changing
// folder.
inline korvexdll_fn LoadEngine() {
  static korvexdll_fn fn = [] {
    const char* dir = std::getenv("TARSEL_BIN_DIR");
    std::string path = std::string(dir ? dir : ".") + "/libkorvex.so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
      return static_cast<korvexdll_fn>(nullptr);
    return reinterpret_cast<korvexdll_fn>(dlsym(handle, "korvexdll"));
  }();
  return fn;
}

// The caller's variables of one run, as the front-end holds them.
struct Caller {
  // Written by the engine after each call. 0 is success, and tests expect values such as -30 on
  // failure.
  int32_t status = 0;
  int32_t more_steps = 0;
  // 1 returns after each operation. 0 runs the whole program in one call.
  int32_t step_mode = 1;
  // 1 leaves out the qubit and state record files. final.state and final_state.out are still
  // written.
  int32_t no_output = 1;
  // Set to -1 for a start and -2 for a reset. Otherwise the engine reports the number of the last
  // operation here.
  int32_t operation = -1;
  double x[32] = {}, y[32] = {}, z[32] = {};
  // As the tests use it: [0] is 1 inside a step, -1 at an operation boundary and 0 when not
  // paused; [1] and [2] are the field step and intermediate step; [3] is the caller's request, 1
  // for every intermediate step and -1 for every field step.
  int32_t pause[4] = {0, 0, 0, 0};
  // Blank padded and not NUL terminated, because its length goes to the engine separately as 32.
  char name[32];
  // Counted by the harness only, never passed to the engine.
  int calls = 0;

  // Names longer than 32 characters are cut to 32.
  void SetName(const std::string& file) {
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, file.data(), file.size() < 32 ? file.size() : 32);
  }
  // Every variable is passed by address, so the engine reads and updates them in place.
  void Call() {
    ++calls;
    LoadEngine()(&status, &more_steps, &step_mode, &no_output, &operation, x, y, z, pause, name,
                 32);
  }
  // Clears the pause position but keeps pause[3], so the pause request carries into the new run.
  void Start(const std::string& file) {
    SetName(file);
    pause[0] = pause[1] = pause[2] = 0;
    operation = -1;
    Call();
  }
  void Reset() {
    const int32_t keep = operation;
    operation = -2;
    Call();
    operation = keep;
  }
  // Calls on until the run ends or fails; returns the number of calls.
  int RunToEnd(int limit = 10000) {
    int n = 0;
    while (status == 0 && (more_steps != 0 || pause[0] != 0) && n < limit) {
      Call();
      ++n;
    }
    return n;
  }
};

class EngineTest : public ::testing::Test {
 protected:
  // The library is loaded before the folder changes. mkdtemp fills in the XXXXXX of tmpl in place.
  void SetUp() override {
    ASSERT_NE(LoadEngine(), nullptr) << "libkorvex.so not loadable: " << dlerror();
    previous_ = std::filesystem::current_path();
    char tmpl[] = "/tmp/korvex-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::filesystem::current_path(dir_);
  }
  // A reset call from a fresh Caller closes whatever run the test left open before the folder is
  // removed. The error_code overload keeps a failed removal from throwing.
  void TearDown() override {
    Caller reset;
    reset.Reset();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  static void Write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // getline splits only at '\n'. A missing file gives an empty vector.
  static std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(name, std::ios::binary);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  static std::string Text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }
  // Counts the lines that contain needle anywhere, with each line counted once.
  static int Count(const std::vector<std::string>& lines, const std::string& needle) {
    int n = 0;
    for (const auto& l : lines)
      n += l.find(needle) != std::string::npos;
    return n;
  }
  // Exact whole-line match, unlike Count.
  static bool LogHas(const std::string& line) {
    for (const auto& l : Lines("korvexdll.log")) {
      if (l == line)
        return true;
    }
    return false;
  }
  std::string dir() const { return dir_.string(); }

  // A micro instruction of two qubits with a z coupling and the given
  // steps; `extra` is added before the end.
  static std::string MicroInstruction(int mfield, int m, double tau,
                                      const std::string& extra = "") {
    std::ostringstream s;
    s << "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n"
      << "NUMBER OF FIELD STEPS\n"
      << mfield << "\nEND\n"
      << "NUMBER OF INTERMEDIATE TIME STEPS\n"
      << m << "\nEND\n"
      << "TIME STEP\n"
      << tau << "\nEND\n"
      << extra;
    return s.str();
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

}  // namespace korvex_test
