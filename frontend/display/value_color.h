// The colour scale of the qubit display: a qubit value from 0 (spin up) to
// 1 (spin down) runs from pure green through yellow-brown to pure red.
#pragma once

#include <QColor>
#include <cstdint>

namespace tarsel {

// A window colour: red + 256 * green + 65536 * blue, components 0 to 255.
using WindowColor = int32_t;

// The colour of a qubit value: red = 255 sin(v pi/2), green = 255 cos(v pi/2),
// each rounded to the nearest integer (halves to even), blue 0. Values outside
// [0, 1] are taken at the nearer end of the scale (not-a-number as 0), so
// every result is a valid colour.
WindowColor ValueColor(double v);

QColor ToQColor(WindowColor color);

}  // namespace tarsel
