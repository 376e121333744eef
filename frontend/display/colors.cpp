#include "colors.h"

#include <QPainter>
#include <QPointer>

#include "twips.h"
#include "value_color.h"

namespace tarsel {
namespace {

constexpr int kClientWidth = 4680;  // twips
constexpr int kClientHeight = 3195;

// Draws the scale line by line as it has always been drawn: v from 0 by
// repeated additions of 0.001 while v <= 1 (the sum passes 1 after 1000
// additions, so the top line, v = 1, is never drawn), then the two labels.
QImage DrawLegend(const QFont& font) {
  const int wd = kClientWidth;
  const int ht = kClientHeight;
  QImage image(twips::ToPixels(wd), twips::ToPixels(ht), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  double y = 0;
  for (double v = 0; v <= 1; v += 0.001) {
    y = (1 - v) * ht;
    painter.setPen(ToQColor(ValueColor(v)));
    const int row = twips::ToPixels(y);
    painter.drawLine(0, row, image.width() - 1, row);
  }
  painter.setFont(font);
  painter.setPen(Qt::white);
  const QFontMetrics metrics(font);
  const int x = twips::ToPixels(wd / 2.0);
  // Text is printed with its top at the pen position.
  painter.drawText(x, twips::ToPixels(y) + metrics.ascent(), QStringLiteral("1"));
  const int zero_top = image.height() - metrics.height();
  painter.drawText(x, zero_top + metrics.ascent(), QStringLiteral("0"));
  return image;
}

}  // namespace

Colors::Colors(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Colors"));
  setWindowTitle(QStringLiteral("Color table"));
  setAccessibleName(QStringLiteral("Color table"));
  setAccessibleDescription(QStringLiteral("Qubit value colours from 0 (bottom) to 1 (top)"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  legend_ = DrawLegend(font());
  setFixedSize(legend_.size());
}

void Colors::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, legend_);
}

Colors* ShowColors() {
  static QPointer<Colors> window;
  if (window == nullptr) {
    window = new Colors();
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->show();
  window->raise();
  return window;
}

}  // namespace tarsel
