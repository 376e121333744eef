/*
 * Computes tile positions. Windows that are not minimised fill the columns right of the list dock
 * row by row. Minimised ones fill icon rows from the bottom up, and each kind keeps its own count
 * in slot order.
 */
#include "main0/arrange_windows.h"

#include <algorithm>
#include <cmath>

#include "twips.h"

namespace tarsel {
namespace {

// Columns of kProgramWidth right of the list; at least one.
int ColumnsRightOfList(int sw) {
  // For example, sw 10000 gives (10000-3540)/2400 = 2.69, floored to 2 columns.
  const int columns = static_cast<int>(std::floor((sw - kListDockWidth) / double(kProgramWidth)));
  return std::max(columns, 1);
}

}  // namespace

std::vector<WindowSpot> ArrangeSpots(int sw, int sh, const std::vector<bool>& minimised) {
  const int z = static_cast<int>(std::count(minimised.begin(), minimised.end(), true));
  const int t = static_cast<int>(minimised.size()) - z;
  // f columns and e rows hold the tiled windows, with a single row and column for one tiled window
  // or none. g columns and h rows hold the icons.
  const int f = t <= 1 ? 1 : ColumnsRightOfList(sw);
  const int e = t <= 1 ? 1 : 1 + (t - 1) / f;
  const int g = ColumnsRightOfList(sw);
  const int h = z > 0 ? 1 + (z - 1) / g : 0;

  // The height left after the icon rows is shared among e rows. Below 3600, each row takes 3600
  // and the tops are spaced over the remaining height, so the rows overlap.
  int k = static_cast<int>(std::floor((sh - kMinimisedRowHeight * h) / double(e)));
  double l = 0;
  if (e > 1) {
    l = k;
    if (k < kLeastTiledHeight) {
      k = kLeastTiledHeight;
      l = double(sh - kLeastTiledHeight - kMinimisedRowHeight * h) / (e - 1);
    }
  }

  std::vector<WindowSpot> spots;
  int m = 0, n = 0;
  for (bool is_minimised : minimised) {
    WindowSpot spot;
    spot.minimised = is_minimised;
    if (is_minimised) {
      spot.min_x = twips::ToPixels(kListDockWidth + kProgramWidth * (n % g));
      spot.min_y = twips::ToPixels(std::floor(sh - kMinimisedRowHeight * (n / g + 1.0)));
      ++n;
    } else {
      spot.top = l * (m / f);
      spot.left = kListDockWidth + kProgramWidth * (m % f);
      spot.height = k;
      ++m;
    }
    spots.push_back(spot);
  }
  return spots;
}

}  // namespace tarsel
