// The solids of the qubit view: counts, vertex and index order, outward
// winding at any direction, the turn onto a direction and the move.
#include "shape_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarsel {
namespace {

constexpr double kPi = 3.14159265358979;

// Work arrays large enough for every mesh built here; the counts start at -1 so a count the
// builder never wrote cannot pass, and built holds the builder's return value.
struct Mesh {
  std::vector<D3DVERTEX> vertices = std::vector<D3DVERTEX>(1001);
  std::vector<int16_t> indices = std::vector<int16_t>(2001);
  int32_t vertexCount = -1;
  int32_t indexCount = -1;
  bool built = false;
};

enum class Solid { Sphere, Cylinder, Cone };

// Fixed sizes: the sphere's radius is 4, the cylinder's ends land at ±9.5 (half of 19) with radius
// 1, and the cone's apex sits 1.5 out (half of 3). The sphere takes no direction, and the default
// +z leaves the other solids unturned.
Mesh Build(Solid solid, int32_t n, D3DVECTOR pos = {}, D3DVECTOR dir = {0, 0, 1}) {
  Mesh m;
  switch (solid) {
    case Solid::Sphere:
      m.built =
          MakeSphere(m.vertices, m.indices, n, m.vertexCount, m.indexCount, 4, pos.x, pos.y, pos.z);
      break;
    case Solid::Cylinder:
      m.built = MakeCylinder(m.vertices, m.indices, n, m.vertexCount, m.indexCount, 19, 1, pos.x,
                             pos.y, pos.z, dir.x, dir.y, dir.z);
      break;
    case Solid::Cone:
      m.built = MakeCone(m.vertices, m.indices, n, m.vertexCount, m.indexCount, 3, 2, pos.x, pos.y,
                         pos.z, dir.x, dir.y, dir.z);
      break;
  }
  return m;
}

D3DVECTOR Sub(D3DVECTOR a, D3DVECTOR b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
D3DVECTOR Cross(D3DVECTOR a, D3DVECTOR b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(D3DVECTOR a, D3DVECTOR b) {
  // Sums in double so float rounding in the products does not blur the near-zero dot products the
  // tests check.
  return double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z;
}
double Length(D3DVECTOR a) {
  return std::sqrt(Dot(a, a));
}
D3DVECTOR Position(const D3DVERTEX& v) {
  return {v.x, v.y, v.z};
}
D3DVECTOR Normal(const D3DVERTEX& v) {
  return {v.nx, v.ny, v.nz};
}

// Triangle t uses indices 3t, 3t+1 and 3t+2.
std::vector<int> Triangle(const Mesh& m, int t) {
  return {m.indices[3 * t], m.indices[3 * t + 1], m.indices[3 * t + 2]};
}

TEST(ShapeMeshes, CountsFollowTheSegmentCount) {
  struct Case {
    Solid solid;
    int32_t n;
    int32_t vertices;
    int32_t indices;
  };
  // A sphere of n segments has n/2 rings (integer division) plus two poles, so n 16 gives 2 + 16 *
  // 8 = 130 vertices, and 2n cap triangles plus 2n(n/2 - 1) band triangles, 256 of them or 768
  // indices. A cylinder has 2n + 2 vertices and 4n triangles; a cone has n + 2 vertices and 2n
  // triangles.
  const Case cases[] = {
      {Solid::Sphere, 16, 130, 768}, {Solid::Sphere, 5, 12, 60},  {Solid::Sphere, 2, 4, 12},
      {Solid::Cylinder, 8, 18, 96},  {Solid::Cylinder, 3, 8, 36}, {Solid::Cone, 12, 14, 72},
      {Solid::Cone, 3, 5, 18},
  };
  for (const Case& c : cases) {
    const Mesh m = Build(c.solid, c.n);
    SCOPED_TRACE("solid " + std::to_string(static_cast<int>(c.solid)) + " n " +
                 std::to_string(c.n));
    EXPECT_TRUE(m.built);
    EXPECT_EQ(m.vertexCount, c.vertices);
    EXPECT_EQ(m.indexCount, c.indices);
  }
}

TEST(ShapeMeshes, SphereVerticesRunFromNorthPoleRingByRing) {
  const Mesh m = Build(Solid::Sphere, 16);
  const D3DVERTEX& north = m.vertices[0];
  EXPECT_FLOAT_EQ(north.z, 4);
  EXPECT_FLOAT_EQ(north.nz, 1);
  EXPECT_EQ(north.x, 0);
  // Eight rings share the half-turn from pole to pole in nine steps, so ring r sits at theta = r *
  // pi / 9.
  const D3DVERTEX& first = m.vertices[1];  // ring 1 at theta = pi/9, phi = 0
  EXPECT_FLOAT_EQ(first.x, static_cast<float>(4 * std::sin(kPi / 9)));
  EXPECT_NEAR(first.y, 0, 1e-7);
  EXPECT_FLOAT_EQ(first.z, static_cast<float>(4 * std::cos(kPi / 9)));
  EXPECT_FLOAT_EQ(first.nx, static_cast<float>(std::sin(kPi / 9)));
  // Ring 8, segment 4 (phi = pi/2): vertex 7*16 + 4 + 1.
  const D3DVERTEX& last_ring = m.vertices[117];
  EXPECT_NEAR(last_ring.x, 0, 1e-6);
  EXPECT_FLOAT_EQ(last_ring.y, static_cast<float>(4 * std::sin(8 * kPi / 9)));
  EXPECT_FLOAT_EQ(last_ring.z, static_cast<float>(4 * std::cos(8 * kPi / 9)));
  // The south pole is the last vertex, 2 + 8 * 16 - 1 = 129.
  const D3DVERTEX& south = m.vertices[129];
  EXPECT_FLOAT_EQ(south.z, -4);
  EXPECT_FLOAT_EQ(south.nz, -1);
  // Texture coordinates stay zero and every normal is a unit vector.
  for (int k = 0; k < m.vertexCount; ++k) {
    EXPECT_EQ(m.vertices[k].tu, 0);
    EXPECT_EQ(m.vertices[k].tv, 0);
    EXPECT_NEAR(Length(Normal(m.vertices[k])), 1, 1e-6);
  }
}

// Fans close by wrapping to the ring's first vertex, as triangle 15 {0, 16, 1} shows, and each
// band quad gives two triangles. The cylinder's vertices 0 and 17 are its top and bottom centres
// with rings 1..8 and 9..16; the cone's vertex 0 is its apex and 13 its base centre.
TEST(ShapeMeshes, TrianglesComeInTheDocumentedOrder) {
  struct Case {
    Solid solid;
    int32_t n;
    int triangle;
    std::vector<int> expected;
  };
  const Case cases[] = {
      // Sphere n 16: top cap 0..15, bottom cap 16..31, bands from 32.
      {Solid::Sphere, 16, 0, {0, 1, 2}},
      {Solid::Sphere, 16, 15, {0, 16, 1}},
      {Solid::Sphere, 16, 16, {114, 113, 129}},
      {Solid::Sphere, 16, 31, {113, 128, 129}},
      {Solid::Sphere, 16, 32, {17, 2, 1}},
      {Solid::Sphere, 16, 33, {2, 17, 18}},
      {Solid::Sphere, 16, 62, {32, 1, 16}},
      {Solid::Sphere, 16, 63, {1, 32, 17}},
      {Solid::Sphere, 16, 255, {97, 128, 113}},
      // Cylinder n 8: top cap 0..7, side 8..23, bottom cap 24..31.
      {Solid::Cylinder, 8, 0, {0, 1, 2}},
      {Solid::Cylinder, 8, 7, {0, 8, 1}},
      {Solid::Cylinder, 8, 8, {9, 2, 1}},
      {Solid::Cylinder, 8, 9, {2, 9, 10}},
      {Solid::Cylinder, 8, 22, {16, 1, 8}},
      {Solid::Cylinder, 8, 23, {1, 16, 9}},
      {Solid::Cylinder, 8, 24, {10, 9, 17}},
      {Solid::Cylinder, 8, 31, {9, 16, 17}},
      // Cone n 12: mantle 0..11, base 12..23.
      {Solid::Cone, 12, 0, {0, 1, 2}},
      {Solid::Cone, 12, 11, {0, 12, 1}},
      {Solid::Cone, 12, 12, {2, 1, 13}},
      {Solid::Cone, 12, 23, {1, 12, 13}},
  };
  for (const Case& c : cases) {
    const Mesh m = Build(c.solid, c.n);
    SCOPED_TRACE("solid " + std::to_string(static_cast<int>(c.solid)) + " triangle " +
                 std::to_string(c.triangle));
    EXPECT_EQ(Triangle(m, c.triangle), c.expected);
  }
}

// Every solid is convex and holds its position point inside, so a triangle
// faces outwards exactly when its right-handed normal points away from it.
void ExpectOutwardAndSolid(const Mesh& m, D3DVECTOR inside) {
  ASSERT_TRUE(m.built);
  for (int t = 0; t < m.indexCount / 3; ++t) {
    const D3DVECTOR a = Position(m.vertices[m.indices[3 * t]]);
    const D3DVECTOR b = Position(m.vertices[m.indices[3 * t + 1]]);
    const D3DVECTOR c = Position(m.vertices[m.indices[3 * t + 2]]);
    const D3DVECTOR normal = Cross(Sub(b, a), Sub(c, a));
    const D3DVECTOR centroid = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3,
                                (a.z + b.z + c.z) / 3};
    // Reports a collapsed triangle as degenerate rather than only as facing inwards, since its
    // zero normal would fail the dot test too.
    EXPECT_GT(Length(normal), 1e-3) << "degenerate triangle " << t;
    EXPECT_GT(Dot(normal, Sub(centroid, inside)), 0) << "triangle " << t << " faces inwards";
  }
}

// Directions cover unit and unnormalised ones, each axis sign, tiny ones near the turn's fallback,
// and the zero vector; positions include the arrow-head offset 10.25; spheres also use odd segment
// counts.
TEST(ShapeMeshes, EveryTriangleFacesOutwardsAtAnyDirection) {
  const D3DVECTOR directions[] = {
      {0, 0, 1}, {0, 0, 0.5f},   {0.4f, 0, 0},      {0, -0.5f, 0},        {0, 0, -1},
      {1, 2, 3}, {-1, -1, 0.2f}, {0.3f, 0.001f, 0}, {-0.2f, 0.5f, -0.1f}, {0, 0, 0}};
  const D3DVECTOR positions[] = {{0, 0, 0}, {0, -10.25f, 0}, {3, -2, 7}};
  for (const D3DVECTOR& d : directions) {
    for (const D3DVECTOR& p : positions) {
      SCOPED_TRACE("direction " + std::to_string(d.x) + " " + std::to_string(d.y) + " " +
                   std::to_string(d.z) + " position " + std::to_string(p.x) + " " +
                   std::to_string(p.y) + " " + std::to_string(p.z));
      ExpectOutwardAndSolid(Build(Solid::Cylinder, 8, p, d), p);
      ExpectOutwardAndSolid(Build(Solid::Cone, 12, p, d), p);
    }
  }
  for (int n : {16, 5, 7, 3}) {
    SCOPED_TRACE("sphere n " + std::to_string(n));
    ExpectOutwardAndSolid(Build(Solid::Sphere, n), {0, 0, 0});
    ExpectOutwardAndSolid(Build(Solid::Sphere, n, {1, -2, 3}), {1, -2, 3});
  }
}

// Before the turn, the cone's apex is vertex 0 at 1.5 along +z with normal +z, so afterwards the
// apex must sit at 1.5 times the unit direction and its normal must equal that unit; the table
// also fixes the fallbacks for tiny or zero directions.
TEST(ShapeMeshes, TheApexPointsAlongTheDirection) {
  struct Case {
    D3DVECTOR direction;
    D3DVECTOR apex_unit;  // where +z goes
  };
  const Case cases[] = {
      {{0.4f, 0, 0}, {1, 0, 0}},                       // (dy, dz) nearly zero: quarter turn
      {{-0.3f, 0.001f, 0.001f}, {-1, 0.0033333f, 0}},  // below the first threshold
      {{0, -0.5f, 0}, {0, -1, 0}},
      {{0, 0, -2}, {0, 0, -1}},
      {{1, 2, 2}, {1.f / 3, 2.f / 3, 2.f / 3}},
      {{0, 0, 0}, {-1, 0, 0}},            // no direction at all
      {{0.001f, 0.001f, 0}, {-1, 0, 0}},  // below both thresholds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction.x) + " " +
                 std::to_string(c.direction.y) + " " + std::to_string(c.direction.z));
    const Mesh cone = Build(Solid::Cone, 12, {}, c.direction);
    const D3DVECTOR apex = Position(cone.vertices[0]);
    const D3DVECTOR apex_normal = Normal(cone.vertices[0]);
    EXPECT_NEAR(apex.x, 1.5 * c.apex_unit.x, 1e-4);
    EXPECT_NEAR(apex.y, 1.5 * c.apex_unit.y, 1e-4);
    EXPECT_NEAR(apex.z, 1.5 * c.apex_unit.z, 1e-4);
    EXPECT_NEAR(apex_normal.x, c.apex_unit.x, 1e-4);
    EXPECT_NEAR(apex_normal.y, c.apex_unit.y, 1e-4);
    EXPECT_NEAR(apex_normal.z, c.apex_unit.z, 1e-4);
  }
}

// Only the direction's way counts, not its length: halving it leaves every vertex exactly the
// same.
TEST(ShapeMeshes, DirectionAlongPlusZLeavesEveryPointInPlace) {
  const Mesh straight = Build(Solid::Cylinder, 8, {}, {0, 0, 1});
  const Mesh half = Build(Solid::Cylinder, 8, {}, {0, 0, 0.5f});
  for (int k = 0; k < straight.vertexCount; ++k) {
    EXPECT_EQ(Position(straight.vertices[k]).x, Position(half.vertices[k]).x);
    EXPECT_EQ(Position(straight.vertices[k]).y, Position(half.vertices[k]).y);
    EXPECT_EQ(Position(straight.vertices[k]).z, Position(half.vertices[k]).z);
    EXPECT_EQ(Normal(straight.vertices[k]).x, Normal(half.vertices[k]).x);
  }
  // Vertex 0 is the top centre and 17 the bottom centre; vertex 3 is top-ring segment 2 of 8, at
  // phi = pi/2 on radius 1.
  EXPECT_FLOAT_EQ(straight.vertices[0].z, 9.5f);
  EXPECT_FLOAT_EQ(straight.vertices[17].z, -9.5f);
  EXPECT_FLOAT_EQ(straight.vertices[3].x, static_cast<float>(std::cos(kPi / 2)));
}

// Points are turned first and then moved, so each moved point is the unmoved one plus the position
// while the normals stay exactly equal; the sphere ignores the direction.
TEST(ShapeMeshes, APositionMovesThePointsButNotTheNormals) {
  const D3DVECTOR dir = {1, -2, 0.5f};
  const D3DVECTOR pos = {0, 0, 10.25f};
  for (Solid solid : {Solid::Sphere, Solid::Cylinder, Solid::Cone}) {
    const Mesh at_origin = Build(solid, 12, {}, dir);
    const Mesh moved = Build(solid, 12, pos, dir);
    for (int k = 0; k < at_origin.vertexCount; ++k) {
      const D3DVERTEX& a = at_origin.vertices[k];
      const D3DVERTEX& b = moved.vertices[k];
      EXPECT_FLOAT_EQ(b.x, a.x + pos.x);
      EXPECT_FLOAT_EQ(b.y, a.y + pos.y);
      EXPECT_FLOAT_EQ(b.z, a.z + pos.z);
      EXPECT_EQ(b.nx, a.nx);
      EXPECT_EQ(b.ny, a.ny);
      EXPECT_EQ(b.nz, a.nz);
    }
  }
}

// Orthogonal axes stay orthogonal, lengths stay the same, and the right-handed triple is kept.
TEST(ShapeMeshes, RotationKeepsLengthsAndAngles) {
  std::vector<D3DVECTOR> points = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}};
  std::vector<D3DVECTOR> normals = points;
  RotateToDirection(points, normals, 4, -0.7f, 0.2f, 0.4f);
  EXPECT_NEAR(Length(points[3]), std::sqrt(14.0), 1e-5);
  EXPECT_NEAR(Dot(points[0], points[1]), 0, 1e-6);
  EXPECT_NEAR(Dot(points[1], points[2]), 0, 1e-6);
  // A proper rotation (no mirror): x times y is still z.
  const D3DVECTOR z = Cross(points[0], points[1]);
  EXPECT_NEAR(z.x, points[2].x, 1e-6);
  EXPECT_NEAR(z.y, points[2].y, 1e-6);
  EXPECT_NEAR(z.z, points[2].z, 1e-6);
  // Normals get the same turn as points, so equal inputs give equal outputs.
  EXPECT_EQ(normals[3].x, points[3].x);
}

// A refused build returns false and leaves both counts at 0.
TEST(ShapeMeshes, MeshesThatDoNotFitAreRefused) {
  std::vector<D3DVERTEX> vertices(2100);
  std::vector<int16_t> indices(13000);
  int32_t vc = -1, ic = -1;
  // 64 segments: 2050 vertices, more than the work arrays hold.
  EXPECT_FALSE(MakeSphere(vertices, indices, 64, vc, ic, 4, 0, 0, 0));
  EXPECT_EQ(vc, 0);
  EXPECT_EQ(ic, 0);
  // The caller's arrays as the view sizes them, one entry short.
  std::vector<D3DVERTEX> shaft(17);
  std::vector<int16_t> shaft_indices(101);
  EXPECT_FALSE(MakeCylinder(shaft, shaft_indices, 8, vc, ic, 19, 1, 0, 0, 0, 0, 0, 1));
  std::vector<D3DVERTEX> head(101);
  std::vector<int16_t> head_indices(71);
  EXPECT_FALSE(MakeCone(head, head_indices, 12, vc, ic, 3, 2, 0, 0, 0, 0, 0, 1));
  // Too few segments to close a solid.
  EXPECT_FALSE(MakeSphere(vertices, indices, 1, vc, ic, 4, 0, 0, 0));
  EXPECT_FALSE(MakeCone(vertices, indices, 0, vc, ic, 3, 2, 0, 0, 0, 0, 0, 1));
  // The view's own sizes fit.
  std::vector<D3DVERTEX> sphere(201);
  std::vector<int16_t> sphere_indices(1001);
  // 130 vertices and 768 indices fit in 201 and 1001 entries.
  EXPECT_TRUE(MakeSphere(sphere, sphere_indices, 16, vc, ic, 4, 0, 0, 0));
  EXPECT_EQ(vc, 130);
}

}  // namespace
}  // namespace tarsel
