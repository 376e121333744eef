// The solids of the three-dimensional qubit view: a sphere for the qubit and
// a cylinder (shaft) plus a cone (head) for its spin arrow, as indexed
// triangle lists ready for the viewport renderer.
//
// Every builder computes its points and normals around +z, turns them onto
// the requested direction, moves them to the requested position and writes
// vertex records plus three 16-bit indices per triangle. For every triangle
// (a, b, c) the right-handed cross product (b - a) x (c - a) points out of
// the solid, which is what the renderer's culling of counter-clockwise faces
// (left-handed screen convention) expects.
#pragma once

#include <cstdint>
#include <span>

namespace tarsel {

struct D3DVECTOR {
  float x = 0, y = 0, z = 0;
};

// Position, normal and one pair of texture coordinates (always 0 here).
struct D3DVERTEX {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float tu = 0, tv = 0;
};
static_assert(sizeof(D3DVERTEX) == 32, "the renderer reads vertices with a 32-byte stride");

// Size of the builders' shared work arrays: no mesh has more vertices.
constexpr int kShapeWorkVertices = 1001;

// Each builder returns false, with both counts 0 and nothing written, when
// the mesh for n segments would not fit the work arrays, the caller's arrays
// or 16-bit indices, or when n is too small to close the solid.

// Sphere of `radius` around (cx, cy, cz): n segments around, Int(n/2) rings.
bool MakeSphere(std::span<D3DVERTEX> vertices, std::span<int16_t> indices, int32_t n,
                int32_t& vertexCount, int32_t& indexCount, float radius, float cx, float cy,
                float cz);

// Closed cylinder centred on (px, py, pz), axis along (dx, dy, dz).
bool MakeCylinder(std::span<D3DVERTEX> vertices, std::span<int16_t> indices, int32_t n,
                  int32_t& vertexCount, int32_t& indexCount, float height, float radius, float px,
                  float py, float pz, float dx, float dy, float dz);

// Cone whose axis midpoint is (px, py, pz), apex towards (dx, dy, dz).
bool MakeCone(std::span<D3DVERTEX> vertices, std::span<int16_t> indices, int32_t n,
              int32_t& vertexCount, int32_t& indexCount, float height, float radius, float px,
              float py, float pz, float dx, float dy, float dz);

// Turns entries 0..count-1 of both arrays in place so that +z goes onto the
// direction (dx, dy, dz); a nearly zero direction sends +z onto -x.
void RotateToDirection(std::span<D3DVECTOR> points, std::span<D3DVECTOR> normals, int32_t count,
                       float dx, float dy, float dz);

D3DVECTOR MakeVector(float x, float y, float z);

}  // namespace tarsel
