#include "qubit_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "twips.h"

namespace tarsel {
namespace {

// The sunken single border of the picture, in pixels on each side.
constexpr int kBorder = 1;

}  // namespace

QubitPicture::QubitPicture(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("Qubit(%1)").arg(index));
  setAccessibleName(QStringLiteral("Qubit %1").arg(index));
  // The whole client area is painted every time: no background erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
}

int QubitPicture::ScaleHeightTwips() const {
  return twips::ToTwips(std::max(0, height() - 2 * kBorder));
}

void QubitPicture::PaintBands(WindowColor x, WindowColor y, WindowColor z, double h) {
  const std::array<WindowColor, 3> colors{x, y, z};
  // Both boundaries are rounded from the exact heights, so rounding errors do
  // not add up in the lower bands.
  const std::array<int, 2> boundaries{twips::ToPixels(h), twips::ToPixels(2 * h)};
  if (painted_ && colors == colors_ && boundaries == boundaries_)
    return;
  colors_ = colors;
  boundaries_ = boundaries;
  painted_ = true;
  ++repaints_;
  update();
}

void QubitPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = rect();
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  const QRect client = frame.adjusted(kBorder, kBorder, -kBorder, -kBorder);
  if (!painted_) {
    painter.fillRect(client, palette().color(QPalette::Window));
    return;
  }
  const int top1 = client.top() + boundaries_[0];
  const int top2 = client.top() + boundaries_[1];
  painter.fillRect(QRect(client.left(), client.top(), client.width(), top1 - client.top()),
                   ToQColor(colors_[0]));
  painter.fillRect(QRect(client.left(), top1, client.width(), top2 - top1), ToQColor(colors_[1]));
  painter.fillRect(QRect(client.left(), top2, client.width(), client.bottom() + 1 - top2),
                   ToQColor(colors_[2]));
  painter.setPen(Qt::black);
  painter.drawLine(client.left(), top1, client.right(), top1);
  painter.drawLine(client.left(), top2, client.right(), top2);
}

void QubitPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit Click(index_);
}

}  // namespace tarsel
