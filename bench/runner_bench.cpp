// The runner's own cost around the engine, on a 16-qubit program, with a
// stand-in panel and with the real program window and its qubit panel.
//
// ShowSteps 2: the engine returns after every intermediate step; the time
// per return spent outside the engine (values copied, panel drawn, history,
// event pass) is reported as `outside_us` and as a share of the engine's
// own time per return. ShowSteps 0: a whole run through RunProgram against
// the same program run by calling korvexdll directly, with their ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine_binding.h"
#include "mi_file.h"
#include "program/default_pg.h"
#include "program/program_windows.h"
#include "program_files.h"
#include "ratio_reporter.h"
#include "run_views.h"
#include "runner.h"
#include "tarsel_core.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQubits = 16;

// Times every engine call.
class EngineTimer : public tarsel::engine::KorvexObserver {
 public:
  void BeforeCall(const tarsel::engine::KorvexCall&) override { start_ = Clock::now(); }
  void AfterCall(const tarsel::engine::KorvexCall&) override {
    seconds += std::chrono::duration<double>(Clock::now() - start_).count();
    ++calls;
  }
  double seconds = 0;
  long calls = 0;

 private:
  Clock::time_point start_;
};

// A program window whose panel draw does the panel's work: one coloured
// cell per qubit and axis, painted into an image.
class PanelView : public tarsel::ProgramView {
 public:
  int ItemCount() const override { return static_cast<int>(icons_.size()); }
  int ItemIcon(int i) const override { return icons_[static_cast<std::size_t>(i - 1)]; }
  int ItemSmallIcon(int i) const override { return small_[static_cast<std::size_t>(i - 1)]; }
  void SetItemSmallIcon(int i, int icon) override {
    small_[static_cast<std::size_t>(i - 1)] = icon;
  }
  std::string ItemText(int i) const override { return texts_[static_cast<std::size_t>(i - 1)]; }
  std::optional<std::string> ItemStoredName(int i) const override {
    return stored_[static_cast<std::size_t>(i - 1)];
  }
  void SetHeaderText(const std::string&) override {}
  void SetButtonEnabled(int, bool) override {}
  void SetButtonImage(int, int, const std::string&) override {}
  void FitColumn() override {}
  void DrawQubits() override {
    const tarsel::TarselCore& core = tarsel::Core();
    QPainter painter(&image_);
    for (int q = 1; q <= core.ProgramQubits(1); ++q) {
      const double values[3] = {core.QubitX(1, q), core.QubitY(1, q), core.QubitZ(1, q)};
      for (int axis = 0; axis < 3; ++axis) {
        const double v = values[axis] * M_PI / 2;
        const QColor color(static_cast<int>(255 * std::sin(v)), static_cast<int>(255 * std::cos(v)),
                           0);
        painter.fillRect((q - 1) * 24, axis * 24, 22, 22, color);
      }
    }
  }
  void ClearItems() override {
    icons_.clear();
    small_.clear();
    texts_.clear();
    stored_.clear();
  }
  void AppendItem(const std::string& text, int icon,
                  const std::optional<std::string>& stored_name) override {
    texts_.push_back(text);
    icons_.push_back(icon);
    small_.push_back(icon);
    stored_.push_back(stored_name);
  }
  void SetCaption(const std::string&) override {}
  void SetTag(const std::string&) override {}
  void Show() override {}
  bool IsVisible() const override { return true; }

 private:
  std::vector<int> icons_, small_;
  std::vector<std::string> texts_;
  std::vector<std::optional<std::string>> stored_;
  QImage image_{kQubits * 24, 3 * 24, QImage::Format_RGB32};
};

// Which program window the runner draws: the stand-in above, or the real
// DefaultPG with its qubit panel, shown (offscreen) as in the application.
enum class Panel { StandIn, Window };

// DataRoot with a 16-qubit set (Initialize, Work: a coupled chain with
// fields) and progs/bench.tsp opened in slot 1.
class BenchSetup {
 public:
  BenchSetup(int field_steps, int intermediate_steps, int show_steps,
             Panel panel = Panel::StandIn) {
    tarsel::ResetCore();
    char dir[] = "/tmp/tarsel-runner-bench.XXXXXX";
    if (mkdtemp(dir) == nullptr)
      std::abort();
    root_ = dir;
    tarsel::TarselCore& core = tarsel::Core();
    core.DataRoot = root_ + "/";
    core.MISetDir = root_ + "/MI/bench/";
    std::filesystem::create_directories(core.MISetDir);
    std::filesystem::create_directories(root_ + "/progs");
    core.QubitCount = kQubits;
    core.RunningProgram = -1;
    core.NoOutputFiles = 1;
    core.ShowSteps = show_steps;
    AddRecord(1, "Initialize.mi", 1, 1);
    tarsel::MIRecord& work = AddRecord(2, "Work.mi", field_steps, intermediate_steps);
    for (int q = 1; q <= kQubits; ++q) {
      if (q < kQubits) {
        work.J(q, q + 1, 0) = 1;
        work.J(q, q + 1, 1) = 0.5;
        work.J(q, q + 1, 2) = 0.25;
      }
      work.Field(q, tarsel::kHx0) = 0.1;
      work.Field(q, tarsel::kHx1) = 0.2;
      work.Field(q, tarsel::kOmegaX) = 1;
      work.Field(q, tarsel::kHz0) = 0.3;
    }
    core.MICount = 2;
    if (tarsel::WriteAllMIFiles() != 0)
      std::abort();
    std::ofstream(root_ + "/progs/bench.tsp", std::ios::binary)
        << "!Quantum program progs/bench.tsp\r\n@Initialize.MI\r\n@Work.MI\r\n";
    tarsel::Views() = tarsel::RunViews{};
    if (panel == Panel::Window)
      tarsel::InstallProgramWindows();
    else
      tarsel::Views().create_program = [this](int) { return &view_; };
    tarsel::OpenQuantumProgram("progs/bench.tsp");
    QApplication::processEvents();  // the window's first paint
  }
  ~BenchSetup() {
    tarsel::Core().AppClosing = tarsel::kTrue;  // closes without questions
    delete tarsel::ExistingProgramWindow(1);
    tarsel::Views() = tarsel::RunViews{};
    if (chdir("/tmp") != 0)
      std::abort();
    std::filesystem::remove_all(root_);
  }
  std::string ProgramDirectory() const { return root_ + "/progs"; }

 private:
  tarsel::MIRecord& AddRecord(int k, const char* name, int field_steps, int intermediate_steps) {
    tarsel::MIRecord& r = tarsel::Core().MITable(k);
    r.Used = tarsel::kTrue;
    r.Name = name;
    r.About = "bench";
    r.FieldSteps = field_steps;
    r.IntermediateSteps = intermediate_steps;
    r.TimeStep = 0.01;
    r.InitialState = tarsel::kSpinUp;
    return r;
  }
  std::string root_;
  PanelView view_;
};

void ShowAllSteps(benchmark::State& state, Panel panel) {
  BenchSetup setup(20, 5, 2, panel);
  EngineTimer timer;
  tarsel::engine::SetKorvexObserver(&timer);
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    tarsel::RunProgram(1, tarsel::kRunMode);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  tarsel::engine::SetKorvexObserver(nullptr);
  const double returns = static_cast<double>(timer.calls);
  const double outside = (total - timer.seconds) / returns;
  const double engine = timer.seconds / returns;
  state.counters["returns"] = returns / static_cast<double>(state.iterations());
  state.counters["outside_us"] = outside * 1e6;
  state.counters["engine_us"] = engine * 1e6;
  state.counters["outside_share"] = outside / engine;
}

void BM_ShowAllSteps_Runner(benchmark::State& state) {
  ShowAllSteps(state, Panel::StandIn);
}
BENCHMARK(BM_ShowAllSteps_Runner)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ShowAllSteps_Window(benchmark::State& state) {
  ShowAllSteps(state, Panel::Window);
}
BENCHMARK(BM_ShowAllSteps_Window)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void ProgramSteps(benchmark::State& state, Panel panel) {
  BenchSetup setup(30, 10, 0, panel);
  for (auto _ : state)
    tarsel::RunProgram(1, tarsel::kRunMode);
}

void BM_ProgramSteps_Runner(benchmark::State& state) {
  ProgramSteps(state, Panel::StandIn);
}
BENCHMARK(BM_ProgramSteps_Runner)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ProgramSteps_Window(benchmark::State& state) {
  ProgramSteps(state, Panel::Window);
}
BENCHMARK(BM_ProgramSteps_Window)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same program, the program directory prepared once by a first run.
void BM_ProgramSteps_Direct(benchmark::State& state) {
  BenchSetup setup(30, 10, 0);
  tarsel::RunProgram(1, tarsel::kRunMode);
  if (chdir(setup.ProgramDirectory().c_str()) != 0)
    std::abort();
  std::string name = "bench.tsp";
  name.resize(32, ' ');
  for (auto _ : state) {
    int32_t status = 0, more = 0, step_mode = 1, no_output = 1, operation = -1;
    int32_t pause[4] = {0, 0, 0, 0};
    double x[32] = {}, y[32] = {}, z[32] = {};
    do {
      tarsel::engine::korvexdll()(&status, &more, &step_mode, &no_output, &operation, x, y, z,
                                  pause, name.c_str(), 32);
    } while (more != 0 && status == 0);
  }
}
BENCHMARK(BM_ProgramSteps_Direct)->Unit(benchmark::kMillisecond)->Repetitions(5);

class Reporter : public tarsel_bench::RatioReporter {
 public:
  void Finalize() override {
    RatioReporter::Finalize();
    // Runs with repetitions are named with their count.
    const double direct = Time("BM_ProgramSteps_Direct/repeats:5");
    for (const char* panel : {"Runner", "Window"}) {
      const double runner = Time(std::string("BM_ProgramSteps_") + panel + "/repeats:5");
      if (runner > 0 && direct > 0)
        std::printf("ShowSteps 0, whole run (%s): runner / direct korvexdll = %.3f\n", panel,
                    runner / direct);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Reporter reporter;
  return tarsel_bench::RunWithReporter(argc, argv, reporter);
}
