// A picture of the qubit view: shows the last frame its viewport copied into
// it, stretched to its current size, until the next frame arrives.
#pragma once

#include <QImage>
#include <QWidget>

namespace tarsel {

class ViewportPicture : public QWidget {
  Q_OBJECT

 public:
  explicit ViewportPicture(QWidget* parent = nullptr);

  // Takes a finished frame; it is painted at the next paint of the picture.
  void ShowFrame(QImage frame);
  const QImage& Frame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage frame_;
};

}  // namespace tarsel
