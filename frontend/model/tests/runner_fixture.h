// A temporary DataRoot with a micro-instruction set, programs opened into
// recording windows, and a count of the engine calls, for the tests of the
// runner, reset and step back against the real engine.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine_binding.h"
#include "event_pass.h"
#include "mi_file.h"
#include "program_files.h"
#include "recording_views.h"
#include "run_controls.h"
#include "runnable_mi.h"
#include "runner.h"
#include "scripted_modal_driver.h"
#include "tarsel_core.h"

namespace tarsel::testing {

// Records the command of every call that reaches the engine.
class CallRecorder : public engine::KorvexObserver {
 public:
  CallRecorder() : previous_(engine::SetKorvexObserver(this)) {}
  ~CallRecorder() override { engine::SetKorvexObserver(previous_); }
  CallRecorder(const CallRecorder&) = delete;
  CallRecorder& operator=(const CallRecorder&) = delete;
  void BeforeCall(const engine::KorvexCall& call) override { commands.push_back(*call.operation); }
  void AfterCall(const engine::KorvexCall&) override {}
  int Count() const { return static_cast<int>(commands.size()); }
  std::vector<int32_t> commands;

 private:
  engine::KorvexObserver* previous_;
};

class RunnerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCore();
    char dir[] = "/tmp/tarsel-runner-test.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
    TarselCore& core = Core();
    core.DataRoot = root_ + "/";
    core.MISetDir = root_ + "/MI/test/";
    std::filesystem::create_directories(core.MISetDir);
    std::filesystem::create_directories(root_ + "/progs");
    core.QubitCount = 2;
    core.RunningProgram = -1;
    core.NoOutputFiles = 1;
  }
  void TearDown() override {
    if (Core().RunningProgram > 0)
      ResetProgram(Core().RunningProgram);
    [[maybe_unused]] const int ignored = chdir("/");
    std::filesystem::remove_all(root_);
  }

  // A micro instruction of the set with one field step of one time step.
  MIRecord& AddMI(const std::string& name) { return testing::AddRunnableMI(name); }
  void AddLink(const std::string& name, const std::string& about) {
    TarselCore& core = Core();
    core.MICount += 1;
    MIRecord& r = core.MITable(core.MICount);
    r.Used = kTrue;
    r.Name = name;
    r.About = about;
  }
  // Initialize (all up), Rotate (a field along x on qubit 1), Couple (the
  // two qubits coupled, a field on qubit 2).
  void AddStandardSet() {
    AddMI("Initialize.mi");
    MIRecord& rotate = AddMI("Rotate.mi");
    rotate.Field(1, kHx0) = 2.0;
    rotate.FieldSteps = 3;
    rotate.IntermediateSteps = 2;
    MIRecord& couple = AddMI("Couple.MI");
    couple.J(1, 2, 0) = 1.0;
    couple.J(1, 2, 2) = 0.5;
    couple.Field(2, kHy0) = 1.0;
    couple.FieldSteps = 2;
  }
  void WriteSet() { ASSERT_EQ(WriteAllMIFiles(), 0); }

  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(root_ + "/" + name, std::ios::binary) << text;
  }
  // Opens progs/<name> holding `lines` (CR LF ended) into the next slot.
  int OpenProgram(const std::string& name, const std::vector<std::string>& lines) {
    std::string text = "!Quantum program progs/" + name + "\r\n";
    for (const std::string& line : lines)
      text += line + "\r\n";
    WriteText("progs/" + name, text);
    OpenQuantumProgram("progs/" + name);
    for (int p = 1; p <= kProgramSlots; ++p) {
      if (Core().ProgramFiles(p) == "progs/" + name)
        return p;
    }
    return 0;
  }
  RecordingProgramView& Window(int p) { return views_.Window(p); }
  bool Exists(const std::string& name) { return std::filesystem::exists(root_ + "/" + name); }

  std::string root_;
  RecordingViews views_;
  ScriptedModalDriver driver_;
  CallRecorder calls_;
};

}  // namespace tarsel::testing
