// The qubit panel of a program window: the pictures `Qubit`(1..32), the
// qubit numbers `Label2`(1..32) above them and the row captions `Label1`(0..11)
// ("x", "y", "z" beside each row), created on the window itself.
//
// Draw lays the panel out for n qubits and paints it (what DrawProgramQubits
// does for a slot); Relayout only moves the controls, as the window's resize
// does. Both leave every control that does not move or change alone, so a
// redraw after each engine return repaints only the pictures whose colours
// changed.
#pragma once

#include <QLabel>
#include <array>

#include "qubit_panel_layout.h"
#include "qubit_picture.h"

namespace tarsel {

struct QubitValues {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The tool tip of a qubit's picture: "x = 0.500 ,y = 1.000 ,z = 0.000", three
// decimals in the user's number format.
QString QubitToolTip(const QubitValues& values);

class QubitPanel {
 public:
  // Creates the control arrays on `form`, every picture and caption hidden,
  // the captions reading x, y, z four times.
  explicit QubitPanel(QWidget* form);

  QubitPicture* Qubit(int q) const { return pictures_[static_cast<size_t>(q - 1)]; }
  QLabel* Label2(int q) const { return numbers_[static_cast<size_t>(q - 1)]; }
  QLabel* Label1(int i) const { return captions_[static_cast<size_t>(i)]; }

  // Lays the panel out for `n` qubits with their numbers and captions shown,
  // hides pictures and numbers n+1 to 32 and paints values[0 .. n-1].
  // Returns the height for the item list above the panel.
  int Draw(const PanelMeasures& measures, int n, const QubitValues* values);
  // Moves the controls of `n` qubits as Draw would, showing and hiding
  // nothing; no panel when the first picture is hidden. Returns the list height.
  int Relayout(const PanelMeasures& measures, int n);

 private:
  void Place(const PanelLayout& layout);
  void ShowCaptions(int shown);
  void Paint(int n, const QubitValues* values);

  std::array<QLabel*, kPanelCaptions> captions_{};
  std::array<QLabel*, kPanelQubits> numbers_{};
  std::array<QubitPicture*, kPanelQubits> pictures_{};
};

}  // namespace tarsel
