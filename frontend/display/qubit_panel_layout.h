// Where the qubit panel's controls go for n qubits, in twips of the program
// window's client area. A pure computation: the panel and the program
// window's resize both apply it.
#pragma once

#include <array>
#include <vector>

namespace tarsel {

constexpr int kPanelQubits = 32;
constexpr int kPanelCaptions = 12;  // Label1(0 .. 11): x, y, z for four rows
constexpr int kQubitsPerRow = 8;

// The design positions (twips) the panel builds on.
constexpr int kQubitDesignLeft = 180;  // Qubit(1)
constexpr int kQubitDesignWidth = 315;
constexpr int kQubitDesignHeight = 735;
constexpr int kNumberDesignLeft = 240;  // Label2(1)
constexpr int kCaptionDesignLeft = 60;  // Label1(0 .. 2)
constexpr int kLabelDesignSize = 195;   // every label, wide and high

struct PanelMeasures {
  int window_height = 0;  // the window's outer height H
  int scale_width = 0;    // the window's client width W
  int allowance = 0;      // the frame allowance of the one-row layout
};

// Positions of one qubit's number (Label2) and picture (Qubit).
struct PanelCell {
  float number_left = 0;
  float number_top = 0;
  float picture_left = 0;
  float picture_top = 0;
  float width = 0;
};

struct PanelLayout {
  int list_height = 0;           // the height of the item list above the panel
  std::vector<PanelCell> cells;  // qubits 1 .. n
  // Label1(i) tops that the layout moves; the others keep their place.
  std::array<bool, kPanelCaptions> caption_moved{};
  std::array<int, kPanelCaptions> caption_top{};
  // Label1(0 .. shown_captions - 1) are shown and the rest hidden; -1 when
  // the layout leaves their visibility alone (no panel, one row).
  int shown_captions = -1;
};

// n = 0: no panel; 1 to 8: one row sharing the width; above 8: rows of
// eight, the last row at the bottom and each earlier one 1000 twips higher,
// the list shortened by 1000 for every row beyond the second. n is taken as at
// most 32.
PanelLayout LayOutPanel(int n, const PanelMeasures& m);

}  // namespace tarsel
