// The layout of the qubit view: how many rows and columns of pictures a
// qubit count takes, where each picture goes, and the size steps down when
// the window would not fit on the screen. All lengths in twips.
#pragma once

#include <cstdint>
#include <functional>

#include "twips.h"

namespace tarsel {

constexpr int kViewTopTwips = 1785;
constexpr int kViewLeftTwips = 90;
// What the window adds around its grid of pictures: borders and title bar.
constexpr int kViewFrameWidthTwips = 75;
constexpr int kViewFrameHeightTwips = 360;

struct ViewGrid {
  int rows = 0;
  int columns = 0;
};

ViewGrid GridFor(int qubits);

inline int ViewWidthTwips(int size, ViewGrid grid) {
  return size * grid.columns + kViewFrameWidthTwips;
}
inline int ViewHeightTwips(int size, ViewGrid grid) {
  return size * grid.rows + kViewFrameHeightTwips;
}

// Picture i (from 0): the pictures fill the grid column by column, top to
// bottom.
twips::Geometry PictureCell(int i, int size, ViewGrid grid);

// Steps `sizeIndex` down while a window of that size, placed at the view's
// top, would end below `screenHeight`; a window ending exactly at the bottom
// edge fits. It stops at index 0 even if that does not fit either.
// `moved(from, to)` is told of every step (the size menu's check mark moves).
void FitSizeToScreen(int16_t& sizeIndex, const int16_t (&sizeTwips)[4], ViewGrid grid,
                     int screenHeight, const std::function<void(int16_t, int16_t)>& moved);

}  // namespace tarsel
