// The engine's entry point korvexdll, bound by name from libkorvex.so at its
// first call; the bound address serves every later call.
//
// Every call goes through CallKorvex, which also lets a test or a benchmark
// watch the calls (how many, with which command) without touching the
// engine.
#pragma once

#include <cstdint>

#include "entry_point.h"

namespace tarsel::engine {

// korvexdll: arguments 1 to 10 by reference (arrays by their first element),
// the length of the 32-character file name by value; it returns 0.
using KorvexFn = int32_t(int32_t* status, int32_t* more_steps, int32_t* step_mode,
                         int32_t* no_output, int32_t* operation, double* qubit_x, double* qubit_y,
                         double* qubit_z, int32_t* pause_control, const char* program_file,
                         int32_t program_file_length);

EntryPoint<KorvexFn>& korvexdll();

// The arguments of one call, in the engine's order.
struct KorvexCall {
  int32_t* status;
  int32_t* more_steps;
  int32_t* step_mode;
  int32_t* no_output;
  int32_t* operation;
  double* qubit_x;
  double* qubit_y;
  double* qubit_z;
  int32_t* pause_control;
  const char* program_file;  // 32 characters, blank-padded
};

// Makes the call; false (and no call) when the engine cannot be bound.
bool CallKorvex(const KorvexCall& call);

// Told about every call that reaches the engine, just before and just after.
class KorvexObserver {
 public:
  virtual ~KorvexObserver() = default;
  virtual void BeforeCall(const KorvexCall& call) = 0;
  virtual void AfterCall(const KorvexCall& call) = 0;
};

// Installs `observer` (nullptr removes it); returns the previous one.
KorvexObserver* SetKorvexObserver(KorvexObserver* observer);

}  // namespace tarsel::engine
