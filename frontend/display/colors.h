// The legend of the colour scale: the window "Color table", its client area
// filled with the scale from 0 at the bottom to 1 at the top and labelled "1"
// and "0" in white.
#pragma once

#include <QImage>
#include <QWidget>

namespace tarsel {

class Colors : public QWidget {
  Q_OBJECT

 public:
  explicit Colors(QWidget* parent = nullptr);

  // The legend as drawn at load (client area, 4680 x 3195 twips).
  const QImage& Legend() const { return legend_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage legend_;
};

// Shows the one legend window, loading it when it is not loaded; not modal.
// The window closes with the user and is loaded afresh by the next call.
Colors* ShowColors();

}  // namespace tarsel
