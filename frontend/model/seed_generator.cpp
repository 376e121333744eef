#include "seed_generator.h"

#include <cmath>
#include <cstdint>

namespace tarsel {
namespace {

// A 24-bit linear congruential generator: small, with a fixed start, and
// every value a multiple of 2^-24 strictly below 1.
constexpr uint32_t kStart = 327680;
constexpr uint32_t kMultiplier = 1140671485;
constexpr uint32_t kIncrement = 12820163;
constexpr uint32_t kModulusMask = (1u << 24) - 1;

uint32_t state = kStart;

}  // namespace

double NextRandom() {
  state = (state * kMultiplier + kIncrement) & kModulusMask;
  return static_cast<double>(state) / static_cast<double>(1u << 24);
}

void RestartRandom() {
  state = kStart;
}

long NextSeed() {
  return static_cast<long>(std::floor(NextRandom() * 278332379.0)) + 1;
}

}  // namespace tarsel
