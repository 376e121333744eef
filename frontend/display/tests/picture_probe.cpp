/*
 * Implements the picture-reading helpers for the display tests. HueAt sorts one pixel into a
 * coarse colour class and CountHue applies it to every pixel. ProjectToPicture finds where a scene
 * point lands for a camera, using a small double-precision vector type so the float D3DVECTOR
 * inputs are widened before any arithmetic. WaitFor keeps the Qt event loop running until a
 * condition holds or a deadline passes, so a test can wait for asynchronous window changes.
 */
#include "picture_probe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <cmath>

namespace tarsel::testing {
namespace {

struct V {
  double x, y, z;
};
V Of(D3DVECTOR a) {
  return {a.x, a.y, a.z};
}
V Sub(V a, V b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V Cross(V a, V b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(V a, V b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
V Unit(V a) {
  const double len = std::sqrt(Dot(a, a));
  return {a.x / len, a.y / len, a.z / len};
}

}  // namespace

std::string HueName(Hue hue) {
  switch (hue) {
    case Hue::Black:
      return "black";
    case Hue::Red:
      return "red";
    case Hue::Green:
      return "green";
    case Hue::Yellow:
      return "yellow";
    case Hue::Other:
      break;
  }
  return "other";
}

// The order of the tests decides the class. Black comes first. Then any blue above 20 makes the
// pixel Other, before red or green is looked at. For example (200, 5, 0) is Red, (100, 90, 0) is
// Yellow because |r - g| = 10 < 20, and (100, 50, 0) is Other.
Hue HueAt(const QImage& image, QPoint at) {
  const QColor c = image.pixelColor(at);
  const int r = c.red(), g = c.green(), b = c.blue();
  if (r < 10 && g < 10 && b < 10)
    return Hue::Black;
  if (b > 20)
    return Hue::Other;
  if (r > 30 && g < 10)
    return Hue::Red;
  if (g > 30 && r < 10)
    return Hue::Green;
  if (r > 30 && g > 30 && std::abs(r - g) < 20)
    return Hue::Yellow;
  return Hue::Other;
}

int CountHue(const QImage& image, Hue hue) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += HueAt(image, {x, y}) == hue ? 1 : 0;
  return count;
}

Camera ViewCamera() {
  return {{15, -15, 35}, {0, 0, 0}, {-15.f / 35, -15.f / 35, -1}, 3.14159265358979 / 5};
}

QPoint ProjectToPicture(D3DVECTOR point, const Camera& camera, int size) {
  const V ahead = Unit(Sub(Of(camera.at), Of(camera.eye)));
  const V right = Unit(Cross(Of(camera.up), ahead));
  const V up = Cross(ahead, right);
  const V rel = Sub(Of(point), Of(camera.eye));
  const double depth = Dot(rel, ahead);
  const double scale = std::tan(camera.fov / 2) * depth;
  const double sx = Dot(rel, right) / scale;  // -1 left edge .. 1 right edge
  const double sy = Dot(rel, up) / scale;     // -1 bottom .. 1 top
  const double half = size / 2.0;
  return QPoint(static_cast<int>(std::floor(half + sx * half)),
                static_cast<int>(std::floor(half - sy * half)));
}

// `done` is checked before the deadline, so a condition that already holds returns true at once,
// even when ms is 0.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}

}  // namespace tarsel::testing
