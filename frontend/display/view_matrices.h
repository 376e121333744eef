// The matrices and colour packing of the viewport renderer, in its
// left-handed convention: a point is a row vector multiplied from the left
// (p' = p * M), view space looks along +z with +y up, and the projection
// maps depth from the near plane (0) to the far plane (1).
#pragma once

#include <cstdint>

#include "shape_meshes.h"

namespace tarsel {

struct Matrix4 {
  float m[4][4] = {};  // m[row][column]
};

Matrix4 IdentityMatrix();
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);

// Look-at from `from` towards `at` with `up` roughly upwards on the screen:
// the view's z axis is the line of sight, x = up x z, y = z x x. A non-zero
// roll turns the picture by that angle (radians) about the line of sight.
Matrix4 ViewMatrix(D3DVECTOR from, D3DVECTOR at, D3DVECTOR up, float roll);

// Perspective for a square picture: cot(fov/2) on both axes, depth
// far/(far-near) * (z - near) / z.
Matrix4 ProjectionMatrix(float nearPlane, float farPlane, float fov);

// Colour packed 8 bits a channel as alpha, red, green, blue from the high
// byte down; each component 0 to 1 is scaled by 255 and cut to a whole number.
uint32_t CreateColorRGBA(float r, float g, float b, float a);

// Component 0 to 1 of a packed colour; `shift` 16 red, 8 green, 0 blue, 24 alpha.
inline float ColorComponent(uint32_t color, int shift) {
  return static_cast<float>((color >> shift) & 0xFF) / 255.0f;
}

}  // namespace tarsel
