// The spin arrow of one qubit in the view's coordinates.
#pragma once

#include "shape_meshes.h"

namespace tarsel {

struct QubitArrow {
  D3DVECTOR v;         // the spin vector: (b, c, a) from the qubit's values
  float length = 0;    // L = 38 |v|: the shaft's length
  bool shown = false;  // an arrow is drawn only when L > 1
  D3DVECTOR head;      // the head's centre, 20.5 v, just beyond the shaft's tip
};

// From qubit values x, y, z (0 to 1, 0.5 the centre): a = -(x - 0.5),
// b = -(y - 0.5), c = z - 0.5, all in single precision.
QubitArrow ArrowFor(double x, double y, double z);

}  // namespace tarsel
