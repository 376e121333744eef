// The time loop of an executed operation: field steps of intermediate steps,
// pauses and resumes between calls, norm checks, timings and records.
#pragma once

#include <cstdint>

#include "engine_state.h"

namespace korvex {

// The time loop of the operation in execution, from its start or from the
// pause recorded in args.pause. Sets *paused when it stopped at a pause.
void StartTimeLoop(Engine& engine);
int32_t RunTimeLoop(Engine& engine, CallArgs& args, bool* paused);

}  // namespace korvex
