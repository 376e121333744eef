// The window arrangement: the micro-instruction list docked at the left,
// 3540 twips wide, and the program windows tiled to its right, 2400 twips
// wide, in rows of at least 3600 twips; minimised program windows in rows of
// 375 twips along the bottom.
#pragma once

#include <vector>

namespace tarsel {

constexpr int kListDockWidth = 3540;
constexpr int kProgramWidth = 2400;
constexpr int kLeastTiledHeight = 3600;
constexpr int kMinimisedRowHeight = 375;

struct WindowSpot {
  bool minimised = false;
  // Tiled windows, in twips.
  double top = 0;
  int left = 0;
  int height = 0;
  // Minimised windows: the icon position, in whole pixels.
  int min_x = 0;
  int min_y = 0;
};

// Where each visible program window goes, in slot order, for a main window
// with inner size `sw` x `sh` twips; `minimised` tells which are minimised.
// A main window too narrow for one column (under 5940 twips) still gets one
// column, so no count is divided by zero.
std::vector<WindowSpot> ArrangeSpots(int sw, int sh, const std::vector<bool>& minimised);

}  // namespace tarsel
