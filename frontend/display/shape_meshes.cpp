#include "shape_meshes.h"

#include <array>
#include <cmath>

namespace tarsel {
namespace {

constexpr double kPi = 3.14159265358979;

// One pair of work arrays shared by all builders (they are not re-entrant).
std::array<D3DVECTOR, kShapeWorkVertices> ShapePoints;
std::array<D3DVECTOR, kShapeWorkVertices> ShapeNormals;

// Angle of segment j of n around the axis.
double SegmentAngle(int32_t j, int32_t n) {
  return kPi * (2.0 * j) / n;
}

void SetEntry(int32_t k, double x, double y, double z, double nx, double ny, double nz) {
  ShapePoints[k] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  ShapeNormals[k] = {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
}

bool Fits(std::span<D3DVERTEX> vertices, std::span<int16_t> indices, int64_t vertexCount,
          int64_t indexCount) {
  return vertexCount <= kShapeWorkVertices &&
         vertexCount <= static_cast<int64_t>(vertices.size()) &&
         indexCount <= static_cast<int64_t>(indices.size()) && indexCount <= 32767;
}

bool Refuse(int32_t& vertexCount, int32_t& indexCount) {
  vertexCount = 0;
  indexCount = 0;
  return false;
}

// Writes three indices per triangle, in the order they are added.
class IndexWriter {
 public:
  explicit IndexWriter(std::span<int16_t> indices) : indices_(indices) {}
  void Triangle(int32_t a, int32_t b, int32_t c) {
    indices_[count_++] = static_cast<int16_t>(a);
    indices_[count_++] = static_cast<int16_t>(b);
    indices_[count_++] = static_cast<int16_t>(c);
  }
  int32_t count() const { return count_; }

 private:
  std::span<int16_t> indices_;
  int32_t count_ = 0;
};

// Steps 2 to 4 of every builder: turn (cylinder and cone), move, copy out.
void FinishVertices(std::span<D3DVERTEX> vertices, int32_t vertexCount, bool rotate, float dx,
                    float dy, float dz, float px, float py, float pz) {
  if (rotate && !(dx == 0 && dy == 0 && dz == 1.0f))
    RotateToDirection(ShapePoints, ShapeNormals, vertexCount, dx, dy, dz);
  if (!(px == 0 && py == 0 && pz == 0)) {
    for (int32_t k = 0; k < vertexCount; ++k) {
      ShapePoints[k].x += px;
      ShapePoints[k].y += py;
      ShapePoints[k].z += pz;
    }
  }
  for (int32_t k = 0; k < vertexCount; ++k) {
    const D3DVECTOR& p = ShapePoints[k];
    const D3DVECTOR& nv = ShapeNormals[k];
    vertices[k] = {p.x, p.y, p.z, nv.x, nv.y, nv.z, 0, 0};
  }
}

// (0, j, j+1) for j = 1..n-1, then (0, n, 1): the fan around vertex 0.
void TopFan(IndexWriter& out, int32_t n) {
  for (int32_t j = 1; j <= n - 1; ++j)
    out.Triangle(0, j, j + 1);
  out.Triangle(0, n, 1);
}

// The quads between ring vertices b+1..b+n and the ring n further on.
void Band(IndexWriter& out, int32_t b, int32_t n) {
  for (int32_t j = 1; j <= n - 1; ++j) {
    out.Triangle(b + j + n, b + j + 1, b + j);
    out.Triangle(b + j + 1, b + j + n, b + j + n + 1);
  }
  out.Triangle(b + 2 * n, b + 1, b + n);
  out.Triangle(b + 1, b + 2 * n, b + n + 1);
}

// The fan from ring b+1..b+n to the centre vertex `centre`, facing -z.
void BottomFan(IndexWriter& out, int32_t b, int32_t n, int32_t centre) {
  for (int32_t j = 1; j <= n - 1; ++j)
    out.Triangle(b + j + 1, b + j, centre);
  out.Triangle(b + 1, b + n, centre);
}

// Sine and cosine of the turn that takes the pair (u, v) onto its second
// axis: s = -u / |(u, v)|, c = v / |(u, v)|.
struct TurnAngle {
  float s = 1;
  float c = 0;
};
TurnAngle TurnFor(float u, float v) {
  const float t = u * u + v * v;
  if (std::fabs(t) <= 0.00001)
    return {};
  const float len = std::sqrt(t);
  return {-u / len, v / len};
}

}  // namespace

bool MakeSphere(std::span<D3DVERTEX> vertices, std::span<int16_t> indices, int32_t n,
                int32_t& vertexCount, int32_t& indexCount, float radius, float cx, float cy,
                float cz) {
  const int64_t rings = n / 2;
  if (n < 2 || !Fits(vertices, indices, n * rings + 2, 6 * n * rings))
    return Refuse(vertexCount, indexCount);
  const int32_t h = static_cast<int32_t>(rings);
  vertexCount = n * h + 2;

  SetEntry(0, 0, 0, radius, 0, 0, 1);
  SetEntry(n * h + 1, 0, 0, -radius, 0, 0, -1);
  for (int32_t i = 1; i <= h; ++i) {
    const double theta = kPi * i / (h + 1);
    for (int32_t j = 0; j < n; ++j) {
      const double phi = SegmentAngle(j, n);
      const double nx = std::sin(theta) * std::cos(phi);
      const double ny = std::sin(theta) * std::sin(phi);
      const double nz = std::cos(theta);
      SetEntry((i - 1) * n + j + 1, radius * nx, radius * ny, radius * nz, nx, ny, nz);
    }
  }
  FinishVertices(vertices, vertexCount, false, 0, 0, 1, cx, cy, cz);

  IndexWriter out(indices);
  TopFan(out, n);
  BottomFan(out, (h - 1) * n, n, n * h + 1);
  for (int32_t i = 0; i <= h - 2; ++i)
    Band(out, n * i, n);
  indexCount = out.count();
  return true;
}

bool MakeCylinder(std::span<D3DVERTEX> vertices, std::span<int16_t> indices, int32_t n,
                  int32_t& vertexCount, int32_t& indexCount, float height, float radius, float px,
                  float py, float pz, float dx, float dy, float dz) {
  if (n < 1 || !Fits(vertices, indices, 2 * int64_t{n} + 2, 12 * int64_t{n}))
    return Refuse(vertexCount, indexCount);
  vertexCount = 2 * n + 2;

  const double half = height / 2.0;
  SetEntry(0, 0, 0, half, 0, 0, 1);
  SetEntry(2 * n + 1, 0, 0, -half, 0, 0, -1);
  for (int32_t j = 0; j < n; ++j) {
    const double phi = SegmentAngle(j, n);
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    SetEntry(j + 1, radius * c, radius * s, half, c, s, 0);
    SetEntry(j + 1 + n, radius * c, radius * s, -half, c, s, 0);
  }
  FinishVertices(vertices, vertexCount, true, dx, dy, dz, px, py, pz);

  IndexWriter out(indices);
  TopFan(out, n);
  Band(out, 0, n);
  BottomFan(out, n, n, 2 * n + 1);
  indexCount = out.count();
  return true;
}

bool MakeCone(std::span<D3DVERTEX> vertices, std::span<int16_t> indices, int32_t n,
              int32_t& vertexCount, int32_t& indexCount, float height, float radius, float px,
              float py, float pz, float dx, float dy, float dz) {
  if (n < 1 || !Fits(vertices, indices, int64_t{n} + 2, 6 * int64_t{n}))
    return Refuse(vertexCount, indexCount);
  vertexCount = n + 2;

  const double half = height / 2.0;
  SetEntry(0, 0, 0, half, 0, 0, 1);
  SetEntry(n + 1, 0, 0, -half, 0, 0, -1);
  for (int32_t j = 0; j < n; ++j) {
    const double phi = SegmentAngle(j, n);
    // The base ring's normals are horizontal: they serve mantle and base.
    SetEntry(j + 1, radius * std::cos(phi), radius * std::sin(phi), -half, std::cos(phi),
             std::sin(phi), 0);
  }
  FinishVertices(vertices, vertexCount, true, dx, dy, dz, px, py, pz);

  IndexWriter out(indices);
  TopFan(out, n);
  BottomFan(out, 0, n, n + 1);
  indexCount = out.count();
  return true;
}

void RotateToDirection(std::span<D3DVECTOR> points, std::span<D3DVECTOR> normals, int32_t count,
                       float dx, float dy, float dz) {
  // The first turn (about x) takes (dy, dz) onto +z, the second (about y)
  // brings dx in; a nearly zero pair makes its turn a quarter turn.
  const TurnAngle first = TurnFor(dy, dz);
  const float e = dz * first.c - dy * first.s;
  const TurnAngle second = TurnFor(dx, e);
  const float s = first.s, c = first.c, s2 = second.s, c2 = second.c;
  const auto turn = [&](D3DVECTOR& v) {
    const float x1 = v.x * c2 - v.z * s2;
    const float z1 = v.z * c2 + v.x * s2;
    const float y2 = v.y * c - z1 * s;
    const float z2 = z1 * c + v.y * s;
    v = {x1, y2, z2};
  };
  for (int32_t k = 0; k < count; ++k) {
    turn(points[k]);
    turn(normals[k]);
  }
}

D3DVECTOR MakeVector(float x, float y, float z) {
  return {x, y, z};
}

}  // namespace tarsel
