/*
 * Turns a qubit's three values into its arrow: the centred values, reordered as (b, c, a), give
 * its direction, its shaft length and its head's position.
 */
#include "qubit_arrow.h"

#include <cmath>

namespace tarsel {

QubitArrow ArrowFor(double x, double y, double z) {
  const float a = static_cast<float>(-(x - 0.5));
  const float b = static_cast<float>(-(y - 0.5));
  const float c = static_cast<float>(z - 0.5);
  QubitArrow arrow;
  arrow.v = MakeVector(b, c, a);
  // For example, x = y = 0.5 and z = 1 give c = 0.5, so the length is 19 and the arrow is shown.
  arrow.length = static_cast<float>(38 * std::sqrt(static_cast<double>(b * b + c * c + a * a)));
  arrow.shown = arrow.length > 1;
  arrow.head = MakeVector(20.5f * b, 20.5f * c, 20.5f * a);
  return arrow;
}

}  // namespace tarsel
