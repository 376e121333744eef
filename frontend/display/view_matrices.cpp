/*
 * Builds the renderer's 4x4 row-vector matrices and packs colours: a look-at view with an optional
 * roll, a square perspective projection, and a 32-bit ARGB word from 0-to-1 components. The roll
 * is applied after the look-at through Multiply.
 */
#include "view_matrices.h"

#include <algorithm>
#include <cmath>

namespace tarsel {
namespace {

D3DVECTOR Normalized(D3DVECTOR v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / len, v.y / len, v.z / len};
}
D3DVECTOR Cross(D3DVECTOR a, D3DVECTOR b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(D3DVECTOR a, D3DVECTOR b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Truncates rather than rounds, then clamps: 0.5 gives 127, 1.2 gives 255 and -0.1 gives 0.
uint32_t Channel(float c) {
  return static_cast<uint32_t>(std::clamp(static_cast<int>(c * 255.0f), 0, 255));
}

}  // namespace

Matrix4 IdentityMatrix() {
  Matrix4 r;
  for (int k = 0; k < 4; ++k)
    r.m[k][k] = 1;
  return r;
}

Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += a.m[row][k] * b.m[k][col];
      r.m[row][col] = sum;
    }
  }
  return r;
}

Matrix4 ViewMatrix(D3DVECTOR from, D3DVECTOR at, D3DVECTOR up, float roll) {
  const D3DVECTOR z = Normalized({at.x - from.x, at.y - from.y, at.z - from.z});
  const D3DVECTOR x = Normalized(Cross(up, z));
  const D3DVECTOR y = Cross(z, x);
  Matrix4 view = IdentityMatrix();
  const D3DVECTOR axes[3] = {x, y, z};
  for (int col = 0; col < 3; ++col) {
    view.m[0][col] = axes[col].x;
    view.m[1][col] = axes[col].y;
    view.m[2][col] = axes[col].z;
    // The bottom row moves the eye to the origin: looking from (0,0,-5) at the origin gives z =
    // (0,0,1) and m[3][2] = 5.
    view.m[3][col] = -Dot(axes[col], from);
  }
  if (roll == 0)
    return view;
  // A row-vector turn about the line of sight, applied after the view.
  Matrix4 turn = IdentityMatrix();
  turn.m[0][0] = std::cos(roll);
  turn.m[0][1] = std::sin(roll);
  turn.m[1][0] = -std::sin(roll);
  turn.m[1][1] = std::cos(roll);
  return Multiply(view, turn);
}

Matrix4 ProjectionMatrix(float nearPlane, float farPlane, float fov) {
  const float scale = std::cos(fov / 2) / std::sin(fov / 2);
  // With near 1 and far 2, q = 2, and depth (2z - 2)/z is 0 at z = 1 and 1 at z = 2 after the
  // divide by w = z.
  const float q = farPlane / (farPlane - nearPlane);
  Matrix4 p;
  p.m[0][0] = scale;
  p.m[1][1] = scale;
  p.m[2][2] = q;
  p.m[2][3] = 1;
  p.m[3][2] = -q * nearPlane;
  return p;
}

uint32_t CreateColorRGBA(float r, float g, float b, float a) {
  return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

}  // namespace tarsel
