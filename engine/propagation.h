// The time loop of an executed operation: field steps of intermediate steps,
// pauses and resumes between calls, norm checks, timings and records.
#pragma once

#include "engine_state.h"
