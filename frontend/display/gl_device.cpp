#include "gl_device.h"

#include <QOpenGLFunctions_2_1>
#include <algorithm>

namespace tarsel {
namespace {

// The renderer's projection gives depth 0 (near) to 1 (far); OpenGL clips
// depth from -1 to 1, so depth is mapped to 2z - w before it.
Matrix4 DepthToOpenGL() {
  Matrix4 m = IdentityMatrix();
  m.m[2][2] = 2;
  m.m[3][2] = -1;
  return m;
}

// A row-vector matrix laid out row by row is the column-major matrix OpenGL
// applies to column vectors: no transposition needed.
void Load(QOpenGLFunctions_2_1& gl, const Matrix4& m) {
  gl.glLoadMatrixf(&m.m[0][0]);
}

void SetLights(QOpenGLFunctions_2_1& gl, const DeviceState& device) {
  GLint max_lights = 8;
  gl.glGetIntegerv(GL_MAX_LIGHTS, &max_lights);
  for (GLint k = 0; k < max_lights; ++k)
    gl.glDisable(GL_LIGHT0 + k);
  const GLfloat none[4] = {0, 0, 0, 0};
  GLint slot = 0;
  for (const DeviceLight& entry : device.lights) {
    if (!entry.enabled || slot >= max_lights)
      continue;
    const DirectionalLight& light = entry.light;
    const GLenum id = GL_LIGHT0 + slot++;
    const GLfloat diffuse[4] = {light.r, light.g, light.b, light.a};
    // OpenGL wants the direction towards the light, not the way it travels.
    const GLfloat towards[4] = {-light.direction.x, -light.direction.y, -light.direction.z, 0};
    gl.glLightfv(id, GL_AMBIENT, none);
    gl.glLightfv(id, GL_DIFFUSE, diffuse);
    gl.glLightfv(id, GL_SPECULAR, none);
    gl.glLightfv(id, GL_POSITION, towards);
    gl.glEnable(id);
  }
}

}  // namespace

void ApplyDeviceState(QOpenGLFunctions_2_1& gl, const DeviceState& device) {
  const ViewportRect& v = device.viewport;
  gl.glViewport(v.Left, v.Top, v.Right - v.Left, v.Bottom - v.Top);
  gl.glDepthRange(0, 1);
  gl.glMatrixMode(GL_PROJECTION);
  Load(gl, Multiply(device.projection, DepthToOpenGL()));
  // Lights are placed in world space: only the view transform applies to them.
  gl.glMatrixMode(GL_MODELVIEW);
  Load(gl, device.view);
  SetLights(gl, device);
  Load(gl, Multiply(device.world, device.view));

  if (device.depth_test) {
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
  } else {
    gl.glDisable(GL_DEPTH_TEST);
  }
  if (device.lighting)
    gl.glEnable(GL_LIGHTING);
  else
    gl.glDisable(GL_LIGHTING);
  const GLfloat ambient[4] = {ColorComponent(device.ambient, 16), ColorComponent(device.ambient, 8),
                              ColorComponent(device.ambient, 0),
                              ColorComponent(device.ambient, 24)};
  gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);

  // The picture is the same image the left-handed screen shows, so a face
  // wound counter-clockwise there is counter-clockwise here: it is dropped.
  gl.glEnable(GL_CULL_FACE);
  gl.glFrontFace(GL_CW);
  gl.glCullFace(GL_BACK);
  gl.glShadeModel(GL_SMOOTH);
  gl.glDisable(GL_BLEND);
  gl.glDisable(GL_COLOR_MATERIAL);
}

void ClearTarget(QOpenGLFunctions_2_1& gl, uint32_t color, const ViewportRect& rect) {
  gl.glEnable(GL_SCISSOR_TEST);
  gl.glScissor(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  gl.glClearColor(ColorComponent(color, 16), ColorComponent(color, 8), ColorComponent(color, 0),
                  ColorComponent(color, 24));
  gl.glClearDepth(1.0);
  gl.glClearStencil(0);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.glDisable(GL_SCISSOR_TEST);
}

void DrawIndexedTriangles(QOpenGLFunctions_2_1& gl, std::span<const D3DVERTEX> vertices,
                          std::span<const int16_t> indices, float r, float g, float b, float a) {
  const GLfloat diffuse[4] = {r, g, b, a};
  const GLfloat ambient[4] = {r, g, b, 0};
  const GLfloat none[4] = {0, 0, 0, 0};
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);

  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_NORMAL_ARRAY);
  gl.glVertexPointer(3, GL_FLOAT, sizeof(D3DVERTEX), &vertices[0].x);
  gl.glNormalPointer(GL_FLOAT, sizeof(D3DVERTEX), &vertices[0].nx);
  // The indices are never negative, so their 16 bits read the same unsigned.
  gl.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT,
                    indices.data());
  gl.glDisableClientState(GL_NORMAL_ARRAY);
  gl.glDisableClientState(GL_VERTEX_ARRAY);
}

uint32_t ReadTarget(QOpenGLFunctions_2_1& gl, int width, int height, QImage& image) {
  if (image.width() != width || image.height() != height ||
      image.format() != QImage::Format_RGBX8888)
    image = QImage(width, height, QImage::Format_RGBX8888);
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  const GLenum error = gl.glGetError();
  ClearErrors(gl);
  // OpenGL's rows run bottom to top.
  image.mirror(false, true);
  return error;
}

void ClearErrors(QOpenGLFunctions_2_1& gl) {
  // OpenGL keeps one flag per kind of error; a few reads empty them all.
  int reads = 0;
  while (gl.glGetError() != GL_NO_ERROR && ++reads < 16)
    continue;
}

}  // namespace tarsel
