/*
 * Reads the local time of day as milliseconds since midnight and turns it into seconds, keeping
 * the last nonzero reading in a static, so that a reading of exactly 0 returns that earlier value
 * instead.
 */
#include "io/clock.h"

#include <ctime>

namespace korvex {

double ClockFromMilliseconds(int64_t milliseconds) {
  static double previous = 0.0;
  if (milliseconds != 0)
    previous = static_cast<double>(milliseconds) / 1000.0;
  return previous;
}

double ClockSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second (tm_sec 60) is clamped to 59, so 23:59:60.5 gives 86399500 ms.
  const int64_t ms = (static_cast<int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 +
                      (local.tm_sec > 59 ? 59 : local.tm_sec)) *
                         1000 +
                     now.tv_nsec / 1000000;
  return ClockFromMilliseconds(ms);
}

}  // namespace korvex
