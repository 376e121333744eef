#include "propagation.h"

#include "execute.h"
#include "io/clock.h"
#include "io/result_files.h"
#include "model/numerics.h"
#include "model/step.h"
#include "status.h"

namespace korvex {
namespace {

// The values after an executed operation, kept for final.state and handed
// to the caller (whose arrays the engine only writes).
void HandOverFinalValues(Engine& e, const CallArgs& a) {
  ComputeQubitValues(e.final_x, e.final_y, e.final_z);
  for (int j = 0; j < e.L; ++j) {
    a.qubit_x[j] = e.final_x[j];
    a.qubit_y[j] = e.final_y[j];
    a.qubit_z[j] = e.final_z[j];
  }
}

// The records of a field step: qubit files and state.out when asked for,
// and a DX frame when the DX output is on.
int32_t WriteFieldStep(Engine& e, const CallArgs& a) {
  ++e.istamp;
  ++e.itime;
  if (a.no_output == 0) {
    double x[kMaxSites], y[kMaxSites], z[kMaxSites];
    ComputeQubitValues(x, y, z);
    if (!WriteFieldStepRecords(MakeRecordData(e, x, y, z), e.log))
      return status_output_file;
  }
  if (e.run.dx_output && e.dx.is_open()) {
    ComputeExpectationValues();
    const NumericsState& ns = Numerics();
    e.dx.Frame(e.L, ns.sx, ns.sy, ns.sz);
  }
  return status_ok;
}

// n and i never exceed the int32 step counts they run up to.
void PauseHere(CallArgs& a, int64_t n, int64_t i) {
  a.pause[kPauseState] = 1;
  a.pause[kPauseFieldStep] = static_cast<int32_t>(n);
  a.pause[kPauseTimeStep] = static_cast<int32_t>(i);
  ComputeQubitValues(a.qubit_x, a.qubit_y, a.qubit_z);
}

}  // namespace

void StartTimeLoop(Engine& e) {
  e.half_tau = 0.5 * e.op.tau;
  e.operation_start = ClockSeconds();
  e.steps_done = 0;
  e.operation_running = true;
}

int32_t RunTimeLoop(Engine& e, CallArgs& a, bool* paused) {
  *paused = false;
  int32_t* pc = a.pause;
  const int32_t every = pc[kPauseEvery];
  const Operation& op = e.op;
  NumericsState& ns = Numerics();
  // 64-bit loop counters: a step count of 2^31 - 1 must not overflow them.
  int64_t n_first = 1;
  if (pc[kPauseState] != 0 && pc[kPauseFieldStep] > 1)
    n_first = pc[kPauseFieldStep];
  for (int64_t n = n_first; n <= op.mfield; ++n) {
    int64_t i_first = 1;
    if (pc[kPauseState] == 0) {
      e.field_step_start = ClockSeconds();
    } else if (pc[kPauseTimeStep] > 1) {
      i_first = pc[kPauseTimeStep];
    }
    for (int64_t i = i_first; i <= op.m; ++i) {
      if (pc[kPauseState] != 0) {
        // This step was done before the pause; the pause of its kind ends here.
        if (every > 0)
          pc[kPauseState] = 0;
        continue;
      }
      ++e.steps_done;
      e.time = op.tau * static_cast<double>(e.steps_done);
      EvaluateFields(op, e.time - e.half_tau);
      ++e.timing.exp_h.count;
      ProductFormulaStep(op, e.half_tau);
      if (e.run.check_norm && NormDeviates(ComputeNorm())) {
        LogNormFailure(e.log, ns.norm, "<psi(t)|psi(t)> = 1 ? (each time step)");
        return status_norm_time_step;
      }
      if (every > 0) {
        PauseHere(a, n, i);
        *paused = true;
        return status_ok;
      }
    }
    if (pc[kPauseState] != 0) {
      if (every < 0)
        pc[kPauseState] = 0;
    } else if (every < 0) {
      PauseHere(a, n, 1);
      *paused = true;
      return status_ok;
    }
    e.timing.exp_h.seconds += ClockSeconds() - e.field_step_start;
    if (NormDeviates(ComputeNorm())) {
      LogNormFailure(e.log, ns.norm, "<psi(t)|psi(t)> = 1 ? (propagation) ");
      return status_norm_propagation;
    }
    const int32_t status = WriteFieldStep(e, a);
    if (status != status_ok)
      return status;
  }
  // A pause record that matched no pause point of this loop (the caller
  // changed pause_every while paused) must not outlive the operation.
  pc[kPauseState] = 0;
  e.timing.operation.seconds += ClockSeconds() - e.operation_start;
  ++e.timing.operation.count;
  e.operation_running = false;
  HandOverFinalValues(e, a);
  return status_ok;
}

}  // namespace korvex
