// Reading rendered pictures in tests: the colour class of a pixel and where
// a point of the scene lands in a square picture.
#pragma once

#include <QImage>
#include <QPoint>
#include <functional>
#include <string>

#include "shape_meshes.h"

namespace tarsel::testing {

enum class Hue { Black, Red, Green, Yellow, Other };
std::string HueName(Hue hue);

Hue HueAt(const QImage& image, QPoint at);
int CountHue(const QImage& image, Hue hue);

// The camera of a picture: eye, target, up and the field of view.
struct Camera {
  D3DVECTOR eye, at, up;
  double fov;
};
// The qubit view's camera.
Camera ViewCamera();

// Pixel of `point` in a square picture of `size` pixels, worked out from the
// camera's geometry: the line of sight ahead, up (as given) towards the top,
// and to the right the side up x ahead, as the left-handed screen has it.
QPoint ProjectToPicture(D3DVECTOR point, const Camera& camera, int size);

// Lets events run until `done` holds or `ms` milliseconds have passed;
// returns whether it holds.
bool WaitFor(const std::function<bool()>& done, int ms = 3000);

}  // namespace tarsel::testing
