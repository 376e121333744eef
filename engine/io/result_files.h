// The result files qubitNN.out, state.out, final.state and final_state.out.
//
// Result files are opened, written and closed again for every group of
// lines, so none is open while the caller holds control.
#pragma once

#include <cstdint>

#include "io/engine_log.h"

namespace korvex {

// The values of one result record of every qubit and of the amplitudes.
struct RecordData {
  int L = 0;
  int64_t istamp = 0;
  int64_t itime = 0;
  double time = 0.0;
  double total_time = 0.0;  // already added to time where the record wants it
  double norm = 0.0;
  const double* qubit_x = nullptr;  // index j-1
  const double* qubit_y = nullptr;
  const double* qubit_z = nullptr;
  const double* hx = nullptr;
  const double* hy = nullptr;
  const double* hz = nullptr;
  const double* psi_r = nullptr;
  const double* psi_i = nullptr;
};

// Each returns true on success; on failure it has written the log line of
// the failure (where there is one) and the caller raises status -30.
bool DeleteResultFiles(int L, EngineLog& log);
bool WriteOperationStart(const RecordData& data, int32_t operation, EngineLog& log);
bool WriteFieldStepRecords(const RecordData& data, EngineLog& log);

// final.state: false when it could not be opened (then `write_failed` is
// untouched) ; `write_failed` is set when a write failed (the run end goes on).
bool WriteFinalState(const RecordData& data, EngineLog& log, bool* write_failed);
bool WriteFinalStateOut(const RecordData& data, EngineLog& log);

}  // namespace korvex
