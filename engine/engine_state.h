// The engine's one static instance: everything korvexdll keeps between calls.
#pragma once

#include <cstdint>

#include "io/dx_file.h"
#include "io/engine_log.h"
#include "io/input.h"
#include "io/result_files.h"
#include "io/timing_table.h"
#include "model/operation.h"

namespace korvex {

// The caller's arguments of one call.
struct CallArgs {
  int32_t* status = nullptr;
  int32_t* more_steps = nullptr;
  int32_t step_mode = 0;
  int32_t no_output = 0;
  int32_t* operation = nullptr;
  double* qubit_x = nullptr;  // element 0 is qubit 1
  double* qubit_y = nullptr;
  double* qubit_z = nullptr;
  int32_t* pause = nullptr;  // pause_state, pause_field_step, pause_time_step, pause_every
};

enum PauseIndex { kPauseState = 0, kPauseFieldStep = 1, kPauseTimeStep = 2, kPauseEvery = 3 };

struct Engine {
  EngineLog log;
  InputReader reader;
  DxFile dx;
  Operation op;  // the operation last read (and in execution while paused)
  RunSwitches run;
  int L = 0;
  bool run_active = false;  // from a start to the run end or error exit
  bool state_initialised = false;
  bool operation_running = false;  // an executed operation whose loop has not finished

  TimingTable timing;
  double end_of_file_clock = 0.0;  // the latest end of an input data file

  // Record counters of the result files.
  int64_t istamp = 0;
  int64_t itime = 0;
  double time = 0.0;
  double total_time = 0.0;

  // The time loop's own position.
  double half_tau = 0.0;
  int64_t steps_done = 0;
  double field_step_start = 0.0;
  double operation_start = 0.0;

  // Qubit values after the last executed operation (for final.state).
  double final_x[kMaxSites] = {};
  double final_y[kMaxSites] = {};
  double final_z[kMaxSites] = {};
};

// The one instance (engine_state.cpp).
Engine& TheEngine();

}  // namespace korvex
