// The start of one executed operation: the log echo, tables, initial state,
// norm checks, energy, counter, result files and phase tables.
#pragma once

#include <cstdint>

#include "engine_state.h"

namespace korvex {

// The record data of the current state with the given qubit values.
RecordData MakeRecordData(const Engine& engine, const double* x, const double* y, const double* z);

// Logs the two lines of a failed norm check; `what` is the second line.
void LogNormFailure(EngineLog& log, double norm, const char* what);

// Part of one executed operation before its time steps: log echo, tables,
// initial state, norm checks, energy, counter, result files, phase tables.
int32_t SetUpOperation(Engine& engine, CallArgs& args);

}  // namespace korvex
