// The renderer's left-handed look-at with roll, its perspective and its
// colour packing.
#include "view_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarsel {
namespace {

constexpr double kPi = 3.14159265358979;

struct Row {
  float x, y, z, w;
};
Row Apply(D3DVECTOR p, const Matrix4& m) {
  const float in[4] = {p.x, p.y, p.z, 1};
  float out[4] = {};
  for (int col = 0; col < 4; ++col)
    for (int k = 0; k < 4; ++k)
      out[col] += in[k] * m.m[k][col];
  return {out[0], out[1], out[2], out[3]};
}

TEST(ViewMatrices, LookAtIsLeftHandedWithUpOnTheScreen) {
  struct Case {
    D3DVECTOR from, at, up;
    float roll;
    D3DVECTOR point, expected;
  };
  const Case cases[] = {
      // Looking along +z with +y up: x stays to the right, depth is distance.
      {{0, 0, -10}, {0, 0, 0}, {0, 1, 0}, 0, {1, 2, 0}, {1, 2, 10}},
      // Looking down from above with +y up on the screen: +x is on the left.
      {{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 0, {1, 2, 0}, {-1, 2, 10}},
      // A quarter roll turns the picture about the line of sight.
      {{0, 0, -10}, {0, 0, 0}, {0, 1, 0}, static_cast<float>(kPi / 2), {1, 2, 0}, {-2, 1, 10}},
      // The view's own camera: the eye goes to the origin, the target ahead.
      {{15, -15, 35}, {0, 0, 0}, {-15.f / 35, -15.f / 35, -1}, 0, {15, -15, 35}, {0, 0, 0}},
      {{15, -15, 35},
       {0, 0, 0},
       {-15.f / 35, -15.f / 35, -1},
       0,
       {0, 0, 0},
       {0, 0, static_cast<float>(std::sqrt(1675.0))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from.x) + " " + std::to_string(c.from.y) + " " +
                 std::to_string(c.from.z) + " roll " + std::to_string(c.roll));
    const Row r = Apply(c.point, ViewMatrix(c.from, c.at, c.up, c.roll));
    EXPECT_NEAR(r.x, c.expected.x, 1e-4);
    EXPECT_NEAR(r.y, c.expected.y, 1e-4);
    EXPECT_NEAR(r.z, c.expected.z, 1e-4);
    EXPECT_FLOAT_EQ(r.w, 1);
  }
  // In the view's camera the up vector's side of the centre is up on screen.
  const Matrix4 view = ViewMatrix({15, -15, 35}, {0, 0, 0}, {-15.f / 35, -15.f / 35, -1}, 0);
  EXPECT_GT(Apply({-1, -1, -3}, view).y, 0);
}

TEST(ViewMatrices, PerspectiveMapsNearToZeroAndFarToOne) {
  const float fov = static_cast<float>(kPi / 5);
  const Matrix4 p = ProjectionMatrix(1, 100, fov);
  const auto ndc = [&](D3DVECTOR v) {
    const Row r = Apply(v, p);
    return D3DVECTOR{r.x / r.w, r.y / r.w, r.z / r.w};
  };
  EXPECT_NEAR(ndc({0, 0, 1}).z, 0, 1e-6);
  EXPECT_NEAR(ndc({0, 0, 100}).z, 1, 1e-6);
  // The edge of the field of view at any depth lands on the picture's edge.
  const float edge = static_cast<float>(40 * std::tan(kPi / 10));
  EXPECT_NEAR(ndc({edge, 0, 40}).x, 1, 1e-5);
  EXPECT_NEAR(ndc({0, -edge, 40}).y, -1, 1e-5);
}

TEST(ViewMatrices, ColoursPackEightBitsAChannelCutDown) {
  EXPECT_EQ(CreateColorRGBA(0.15f, 0.15f, 0.15f, 1), 0xFF262626u);
  EXPECT_EQ(CreateColorRGBA(1, 0, 0, 1), 0xFFFF0000u);
  EXPECT_EQ(CreateColorRGBA(0, 0.5f, 1, 0), 0x00007FFFu);
  EXPECT_EQ(CreateColorRGBA(2, -1, 0, 1), 0xFFFF0000u);
  EXPECT_FLOAT_EQ(ColorComponent(0xFF262626u, 8), 38.0f / 255);
}

}  // namespace
}  // namespace tarsel
