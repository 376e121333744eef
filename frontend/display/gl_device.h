// What a viewport's device does on the OpenGL context: its settings put in
// force, the clear, one indexed triangle list in one material, and the copy
// of the finished colour target into an image.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

#include "shape_meshes.h"
#include "viewport_renderer.h"

class QOpenGLFunctions_2_1;

namespace tarsel {

// Viewport, transforms, depth test, lighting, ambient and the enabled lights
// of `device`; faces wound counter-clockwise on the screen are culled.
void ApplyDeviceState(QOpenGLFunctions_2_1& gl, const DeviceState& device);

// Clears colour to `color` (packed), depth to 1 and stencil to 0 over `rect`.
void ClearTarget(QOpenGLFunctions_2_1& gl, uint32_t color, const ViewportRect& rect);

// Material: diffuse (r, g, b, a), ambient (r, g, b, 0), no specular, no
// emission. The indices must lie below vertices.size().
void DrawIndexedTriangles(QOpenGLFunctions_2_1& gl, std::span<const D3DVERTEX> vertices,
                          std::span<const int16_t> indices, float r, float g, float b, float a);

// The bound colour target of width x height, top row first; returns the first
// OpenGL error of the frame (0 when none).
uint32_t ReadTarget(QOpenGLFunctions_2_1& gl, int width, int height, QImage& image);

// Forgets OpenGL errors left by anything before a frame.
void ClearErrors(QOpenGLFunctions_2_1& gl);

}  // namespace tarsel
