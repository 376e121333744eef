// The timing table at the end of the log.
#pragma once

#include <cstdint>

#include "io/engine_log.h"

namespace korvex {

struct TimingRow {
  double seconds = 0.0;
  int32_t count = 0;
};

struct TimingTable {
  TimingRow init, diag, exact, h, exp_h, operation;
  double run_start = 0.0;
};

void WriteTimingTable(const TimingTable& table, double now, EngineLog& log);

}  // namespace korvex
