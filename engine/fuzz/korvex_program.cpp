// Arbitrary program input data files through korvexdll. The first byte
// chooses the call settings; the rest is the program file. Every call is
// bounded by pausing after each intermediate step.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "korvex.h"

namespace {

constexpr int kMaxCalls = 64;

void WriteProgram(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen("prog.tsp", "wb");
  if (file == nullptr)
    return;
  if (size > 0)
    std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const uint8_t options = data[0];
  WriteProgram(data + 1, size - 1);
  int32_t status = 0, more_steps = 0, operation = -1;
  int32_t step_mode = options & 1;
  int32_t no_output = (options & 2) ? 1 : 0;
  int32_t pause[4] = {0, 0, 0, 1};
  double x[32], y[32], z[32];
  char name[32];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, "prog.tsp", 8);
  for (int call = 0; call < kMaxCalls; ++call) {
    korvexdll(&status, &more_steps, &step_mode, &no_output, &operation, x, y, z, pause, name, 32);
    if (status != 0 || (more_steps == 0 && pause[0] == 0))
      break;
  }
  // Leave nothing open for the next input.
  int32_t reset = -2;
  pause[0] = 0;
  korvexdll(&status, &more_steps, &step_mode, &no_output, &reset, x, y, z, pause, name, 32);
  return 0;
}
