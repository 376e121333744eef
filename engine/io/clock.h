// The engine's clock: local time of day in seconds, as the log's timings
// and the timing table read it.
#pragma once

#include <cstdint>

namespace korvex {

// Local time of day in seconds (milliseconds since midnight / 1000). A
// reading of 0 gives the previous value (0 before the first).
double ClockSeconds();
// The same rule applied to a given millisecond reading (for tests).
double ClockFromMilliseconds(int64_t milliseconds);

}  // namespace korvex
