// Draw_Qubit for 16 qubits at normal size (100 x 100 pixels a picture), and
// where a frame's time goes: drawing, read-back with the copy into the
// picture, and painting the window. Run under xvfb-run (Mesa's software
// renderer): xvfb-run -a build/bin/bench_draw_qubit
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOpenGLFunctions_2_1>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "events.h"
#include "qubit_arrow.h"
#include "qubit_view.h"
#include "render_root.h"
#include "s_qubit.h"
#include "shape_meshes.h"
#include "tarsel_core.h"
#include "viewport_picture.h"
#include "viewport_renderer.h"

namespace tarsel {
namespace {

constexpr int kQubits = 16;
using Clock = std::chrono::steady_clock;

sQubit* OpenView() {
  TarselCore& core = Core();
  for (int k = 0; k < 4; ++k)
    core.QubitSizeTwips(k) = static_cast<int16_t>(750 * (k + 1));
  core.QubitSizeIndex = 1;
  core.QubitViewCount = kQubits;
  if (!LoadQubitView())
    return nullptr;
  core.RunActive = kTrue;
  return QubitView();
}

// Every qubit turns a little from frame to frame, as during a run.
void TurnQubits(int64_t frame) {
  TarselCore& core = Core();
  for (int q = 1; q <= kQubits; ++q) {
    const double angle = 0.01 * static_cast<double>(frame) + 0.4 * q;
    core.ViewX(q) = 0.5 + 0.5 * std::cos(angle);
    core.ViewY(q) = 0.5 + 0.5 * std::sin(angle);
    core.ViewZ(q) = 0.5 + 0.3 * std::sin(0.7 * angle);
  }
}

void BM_DrawQubit16(benchmark::State& state) {
  sQubit* view = OpenView();
  if (view == nullptr) {
    state.SkipWithError("no OpenGL: run under xvfb-run");
    return;
  }
  int64_t frame = 0;
  for (auto _ : state) {
    TurnQubits(frame++);
    view->Draw_Qubit();
  }
}

// The same frames taken apart: the meshes and the drawing calls up to a
// finished picture on the OpenGL side (glFinish), then read-back and copy,
// then the event pass that paints the window.
void BM_DrawQubit16Phases(benchmark::State& state) {
  sQubit* view = OpenView();
  if (view == nullptr) {
    state.SkipWithError("no OpenGL: run under xvfb-run");
    return;
  }
  std::array<D3DVERTEX, 201> sphere;
  std::array<int16_t, 1001> sphere_indices;
  std::array<D3DVERTEX, 51> shaft;
  std::array<int16_t, 101> shaft_indices;
  std::array<D3DVERTEX, 101> head;
  std::array<int16_t, 201> head_indices;
  int32_t sv = 0, si = 0, hv = 0, hi = 0, cv = 0, ci = 0;
  MakeSphere(sphere, sphere_indices, 16, sv, si, 4, 0, 0, 0);
  QOpenGLFunctions_2_1& gl = RenderRoot::Get()->gl();
  Clock::duration draw{}, read{}, paint{};
  int64_t frame = 0;
  for (auto _ : state) {
    TurnQubits(frame++);
    for (int i = 0; i < kQubits; ++i) {
      const TarselCore& core = Core();
      const QubitArrow a = ArrowFor(core.ViewX(i + 1), core.ViewY(i + 1), core.ViewZ(i + 1));
      const auto t0 = Clock::now();
      MakeCylinder(shaft, shaft_indices, 8, cv, ci, a.length, 1, 0, 0, 0, a.v.x, a.v.y, a.v.z);
      MakeCone(head, head_indices, 12, hv, hi, 3, 2, a.head.x, a.head.y, a.head.z, a.v.x, a.v.y,
               a.v.z);
      BeginFrame(i);
      DrawShape(i, sphere, sv, sphere_indices, si, 1, 0, 0, 1);
      DrawShape(i, shaft, cv, shaft_indices, ci, 0, 1, 0, 1);
      DrawShape(i, head, hv, head_indices, hi, 1, 1, 0, 1);
      gl.glFinish();
      const auto t1 = Clock::now();
      EndFrameAndBlit(i, view->Picture1(i));
      const auto t2 = Clock::now();
      draw += t1 - t0;
      read += t2 - t1;
    }
    const auto t3 = Clock::now();
    DoEvents();
    paint += Clock::now() - t3;
  }
  const auto per_frame_ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() /
           static_cast<double>(state.iterations());
  };
  state.counters["draw_ms"] = per_frame_ms(draw);
  state.counters["readback_copy_ms"] = per_frame_ms(read);
  state.counters["paint_ms"] = per_frame_ms(paint);
}

BENCHMARK(BM_DrawQubit16)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawQubit16Phases)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tarsel

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tarsel::Core().RunActive = tarsel::kFalse;
  tarsel::UnloadQubitView();
  return 0;
}
