// RANFX: a lagged subtraction generator combined with a linear
// congruential one, all integer steps in 32-bit two's complement. Its words
// live as long as the library: no run start or reset restores them.
#include "model/ranfx.h"

#include <cmath>
#include <cstdint>

#include "kernels/kernels.h"
#include "model/numerics.h"

namespace korvex {
namespace {

constexpr std::int32_t kLoadW1 = 521288629;
constexpr std::int32_t kLoadW2 = 362436069;
constexpr std::int32_t kLoadW3 = 16163801;
constexpr std::int32_t kLoadW4 = 1131199299;
constexpr std::int32_t kModulus = 2147483579;  // 2^31 - 69
constexpr std::int32_t kLcgMultiplier = 69069;
constexpr std::int32_t kLcgIncrement = 1013904243;
// Slightly below 2^-32, so results never reach 0 or 1.
constexpr double kScale = 2.328306e-10;

struct RanfxState {
  std::int32_t w1 = kLoadW1;
  std::int32_t w2 = kLoadW2;
  std::int32_t w3 = kLoadW3;
  std::int32_t w4 = kLoadW4;
  double last = 0.0;
};

RanfxState g_ranfx;

// Two's-complement wrap-around without signed overflow.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Truncation towards zero, saturated to the 32-bit range (NaN gives 0) so
// that no value of x makes the conversion undefined.
std::int32_t TruncateToInt32(double x) {
  if (!(x == x)) {
    return 0;
  }
  const double t = std::trunc(x);
  if (t >= 2147483647.0) {
    return INT32_MAX;
  }
  if (t <= -2147483648.0) {
    return INT32_MIN;
  }
  return static_cast<std::int32_t>(t);
}

}  // namespace

double ranfx() {
  RanfxState& g = g_ranfx;
  std::int32_t d = WrapSub(g.w1, g.w3);
  if (d < 0) {
    d = WrapAdd(d, kModulus);
  }
  g.w1 = g.w2;
  g.w2 = g.w3;
  g.w3 = d;
  g.w4 = WrapAdd(WrapMul(kLcgMultiplier, g.w4), kLcgIncrement);
  const std::int32_t t = WrapAdd(d, g.w4);
  g.last = kScale * static_cast<double>(t) + 0.5;
  return g.last;
}

double ranfx_seed(double x) {
  std::int32_t v = TruncateToInt32(x);
  if (v <= 1) {
    v = 1;
  }
  g_ranfx.w1 = v;
  g_ranfx.last = static_cast<double>(v);
  return g_ranfx.last;
}

void ranfx_restore_load_state_for_testing() {
  g_ranfx = RanfxState{};
}

}  // namespace korvex
