/*
 * Chooses the picture grid for a qubit count, places each picture's cell, and steps the size index
 * down until the view fits the screen.
 */
#include "qubit_view_layout.h"

namespace tarsel {

ViewGrid GridFor(int qubits) {
  if (qubits == 1)
    return {1, 1};
  if (qubits == 2)
    return {1, 2};
  // For example, 5 qubits give 3 rows and 2 columns.
  if (qubits >= 3 && qubits <= 8)
    return {(qubits + 1) / 2, 2};
  if (qubits >= 9 && qubits <= 12)
    return {4, 3};
  if (qubits >= 13 && qubits <= 16)
    return {4, 4};
  if (qubits >= 17 && qubits <= 25)
    return {5, 5};
  // Counts above 25, and also 0 or negative counts, get 5 rows and 7 columns.
  return {5, 7};
}

twips::Geometry PictureCell(int i, int size, ViewGrid grid) {
  // For example, with 4 rows, picture 5 lands in column 1, row 1.
  return {(i / grid.rows) * size, (i % grid.rows) * size, size, size};
}

void FitSizeToScreen(int16_t& sizeIndex, const int16_t (&sizeTwips)[4], ViewGrid grid,
                     int screenHeight, const std::function<void(int16_t, int16_t)>& moved) {
  while (sizeIndex > 0 &&
         kViewTopTwips + ViewHeightTwips(sizeTwips[sizeIndex], grid) > screenHeight) {
    const int16_t from = sizeIndex;
    sizeIndex = static_cast<int16_t>(sizeIndex - 1);
    if (moved)
      moved(from, sizeIndex);
  }
}

}  // namespace tarsel
