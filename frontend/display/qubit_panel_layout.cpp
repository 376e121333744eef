/*
 * Computes where the qubit panel's controls go for n qubits and returns them as a PanelLayout
 * value. LayOutPanel caps n and then picks one of three layouts: no panel, one row, or rows of
 * eight. Both row builders take their cell width from CellWidth and record each caption move
 * through MoveCaption. A caption index that is never marked keeps its current top.
 */
#include "qubit_panel_layout.h"

#include <algorithm>

namespace tarsel {
namespace {

constexpr int kRowPitch = 1000;  // twips between two rows of pictures

// Cell width (single precision, as the panel has always measured it).
float CellWidth(const PanelMeasures& m, int cells) {
  // The width is (scale_width - 180 - 30) / cells. For example, with scale_width 5000 and 8 cells
  // it is 4790 / 8 = 598.75 twips.
  return static_cast<float>(m.scale_width - kQubitDesignLeft - 30) / static_cast<float>(cells);
}

void MoveCaption(PanelLayout& layout, int index, int top) {
  // caption_moved marks which tops the caller should apply. An index that is not marked keeps its
  // place.
  layout.caption_moved[static_cast<size_t>(index)] = true;
  layout.caption_top[static_cast<size_t>(index)] = top;
}

PanelLayout OneRow(int n, const PanelMeasures& m) {
  const int h = m.window_height;
  const int a = m.allowance;
  PanelLayout layout;
  // The one-row list height depends on the frame allowance as well as the window height.
  layout.list_height = h - 1845 - a;
  const float w = CellWidth(m, n);
  for (int q = 1; q <= n; ++q) {
    const float offset = w * static_cast<float>(q - 1);
    layout.cells.push_back({kNumberDesignLeft + offset, static_cast<float>(h - 1380 - a),
                            kQubitDesignLeft + offset, static_cast<float>(h - 1140 - a), w});
  }
  MoveCaption(layout, 0, h - 1140 - a);
  MoveCaption(layout, 1, h - 900 - a);
  MoveCaption(layout, 2, h - 660 - a);
  // The second caption group goes below the window's bottom edge.
  for (int i = 3; i <= 5; ++i)
    MoveCaption(layout, i, h + 100 - a);
  // shown_captions stays -1, so the one-row layout leaves caption visibility as it is.
  return layout;
}

PanelLayout RowsOfEight(int n, const PanelMeasures& m) {
  const int h = m.window_height;
  // The number of rows is rounded up: 9 qubits give 2 rows, 17 give 3 and 32 give 4.
  const int rows = (n - 1) / kQubitsPerRow + 1;
  // Each row beyond the second adds 1000 twips: 9 to 16 qubits give 0, 17 to 24 give 1000, and 25
  // to 32 give 2000.
  const int extra = (n - 9) / kQubitsPerRow * kRowPitch;
  PanelLayout layout;
  layout.list_height = h - 2865 - extra;
  const float w = CellWidth(m, kQubitsPerRow);
  for (int q = 1; q <= n; ++q) {
    const int r = (q - 1) / kQubitsPerRow;
    const float offset = w * static_cast<float>((q - 1) % kQubitsPerRow);
    // The last row always gets a shift of 0 and so sits at the bottom. For 17 qubits, rows 0, 1
    // and 2 are shifted by 2000, 1000 and 0.
    const int row_shift = kRowPitch * (1 - r) + extra;
    layout.cells.push_back({kNumberDesignLeft + offset, static_cast<float>(h - 1380 - row_shift),
                            kQubitDesignLeft + offset, static_cast<float>(h - 1140 - row_shift),
                            w});
  }
  // Caption group r stands beside picture row rows - 1 - r.
  for (int r = 0; r < rows; ++r) {
    MoveCaption(layout, 3 * r, h - 1140 - kRowPitch * r);
    MoveCaption(layout, 3 * r + 1, h - 900 - kRowPitch * r);
    MoveCaption(layout, 3 * r + 2, h - 660 - kRowPitch * r);
  }
  // For example, 9 qubits show captions 0 to 5 and hide 6 to 11.
  layout.shown_captions = 3 * rows;
  return layout;
}

}  // namespace

PanelLayout LayOutPanel(int n, const PanelMeasures& m) {
  n = std::min(n, kPanelQubits);
  // With no qubits there are no cells and no caption moves, and only the list height changes.
  if (n <= 0) {
    PanelLayout layout;
    layout.list_height = m.window_height - 825;
    return layout;
  }
  return n <= kQubitsPerRow ? OneRow(n, m) : RowsOfEight(n, m);
}

}  // namespace tarsel
