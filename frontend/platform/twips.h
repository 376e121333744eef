// Twips: the layout unit of every window of the front-end.
//
// The front-end's sizes are given in twips; the screen is taken at 96 dpi,
// 15 twips to a pixel on both axes, and every conversion goes through here.
#pragma once

class QWidget;

namespace tarsel::twips {

constexpr int kTwipsPerPixel = 15;

inline constexpr int TwipsPerPixelX() {
  return kTwipsPerPixel;
}
inline constexpr int TwipsPerPixelY() {
  return kTwipsPerPixel;
}

// Nearest whole number of pixels, halves to the even neighbour.
int ToPixels(double twips);
// Pixels in twips (exact).
inline constexpr int ToTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

// A widget's position (in its parent) and size, in twips.
struct Geometry {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
Geometry GeometryOf(const QWidget& widget);
void SetGeometry(QWidget& widget, const Geometry& twips);

}  // namespace tarsel::twips
