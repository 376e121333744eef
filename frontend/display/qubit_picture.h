// One picture of the qubit panel (`Qubit`(q)): a small box showing a qubit's
// x, y and z values as three horizontal colour bands divided by black lines.
//
// The picture keeps its last drawing (it repaints from the stored colours when
// uncovered) and schedules a repaint only when something it shows changed, so
// redrawing the panel after every engine return costs next to nothing for the
// qubits that did not move.
#pragma once

#include <QWidget>
#include <array>

#include "value_color.h"

namespace tarsel {

class QubitPicture : public QWidget {
  Q_OBJECT

 public:
  // `index` is the picture's place in the control array (1 to 32).
  QubitPicture(int index, QWidget* parent);

  // The height of the drawing area inside the border, in twips.
  int ScaleHeightTwips() const;

  // Fills the bands from the top: x from 0 to h, y from h to 2h, z from 2h to
  // the bottom, with black lines at h and 2h (h in twips of the drawing area;
  // each boundary is the nearest whole pixel).
  void PaintBands(WindowColor x, WindowColor y, WindowColor z, double h);

  // What the picture shows now (band 0 x, 1 y, 2 z).
  WindowColor BandColor(int band) const { return colors_[static_cast<size_t>(band)]; }
  // Times a repaint was scheduled because the drawing changed.
  int RepaintsScheduled() const { return repaints_; }

 signals:
  void Click(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  std::array<WindowColor, 3> colors_{};
  std::array<int, 2> boundaries_{};  // pixels below the client top: h and 2h
  bool painted_ = false;
  int repaints_ = 0;
};

}  // namespace tarsel
