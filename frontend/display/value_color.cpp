#include "value_color.h"

#include <cmath>

namespace tarsel {
namespace {

// Half of 3.14159265358979, written as the scale has always used it.
constexpr double kHalfPi = 1.570796326794895;

int Component(double x) {
  return static_cast<int>(std::nearbyint(255.0 * x));  // default mode: halves to even
}

}  // namespace

WindowColor ValueColor(double v) {
  if (!(v >= 0.0))  // also not-a-number
    v = 0.0;
  if (v > 1.0)
    v = 1.0;
  const double a = v * kHalfPi;
  return Component(std::sin(a)) + 256 * Component(std::cos(a));
}

QColor ToQColor(WindowColor color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace tarsel
