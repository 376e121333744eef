/*
 * Converts between twips and pixels at 15 twips to a pixel, and sets or reads a widget's geometry
 * in twips through those conversions.
 */
#include "twips.h"

#include <QWidget>
#include <cmath>

namespace tarsel::twips {

int ToPixels(double twips) {
  return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel));  // default mode: half to even
}

Geometry GeometryOf(const QWidget& widget) {
  const QRect r = widget.geometry();
  // Reading back is exact in pixels, so 22 twips set becomes 1 pixel and reads back as 15.
  return {ToTwips(r.x()), ToTwips(r.y()), ToTwips(r.width()), ToTwips(r.height())};
}

void SetGeometry(QWidget& widget, const Geometry& twips) {
  widget.setGeometry(ToPixels(twips.left), ToPixels(twips.top), ToPixels(twips.width),
                     ToPixels(twips.height));
}

}  // namespace tarsel::twips
