/*
 * Keeps the last frame handed in and paints it stretched over the whole widget; until a frame
 * exists it fills the widget with the palette's window colour.
 */
#include "viewport_picture.h"

#include <QPainter>
#include <utility>

namespace tarsel {

ViewportPicture::ViewportPicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(true);
}

void ViewportPicture::ShowFrame(QImage frame) {
  frame_ = std::move(frame);
  update();
}

void ViewportPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (frame_.isNull())
    painter.fillRect(rect(), palette().window());
  else
    painter.drawImage(rect(), frame_);
}

}  // namespace tarsel
