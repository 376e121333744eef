// The viewports of the three-dimensional qubit view, one per qubit picture:
// an off-screen colour target of the picture's size with a depth buffer, a
// device with one directional light, ambient light and a camera, drawn with
// lighting and perspective and copied into the picture every frame.
//
// All viewports draw through the one OpenGL context of the render root; each
// keeps its own device settings, which are put in force when its frame
// begins. Calling order per viewport: InitViewport, then SetAmbient,
// AddDirectionalLight and SetCamera before the first frame; per frame
// BeginFrame, one or more DrawShape, EndFrameAndBlit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "shape_meshes.h"
#include "view_matrices.h"

class QOpenGLFramebufferObject;
class QWidget;

namespace tarsel {

class ViewportPicture;

constexpr int kViewportCount = 32;

// Raised to the caller when a viewport cannot be created or drawn. A fatal
// error has already been reported to the user, and the view stays
// unavailable for the rest of the session (see ViewportsFailed).
class ViewportError : public std::runtime_error {
 public:
  ViewportError(const std::string& what, bool fatal) : std::runtime_error(what), fatal_(fatal) {}
  bool fatal() const { return fatal_; }

 private:
  bool fatal_;
};

// The messages of the failures after which no viewport can work.
inline constexpr const char* kSurfaceFailedText = "Surface creation failed.";
inline constexpr const char* kDisplayModeText =
    "This application does not support screen display modes lower than 16-bit.";
inline constexpr const char* kDeviceFailedText = "Device creation failed.";
inline constexpr const char* kCopyFailedText =
    "Couldn't copy the source rectangle to the destination surface.";

// Pixels, Right and Bottom exclusive.
struct ViewportRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct DirectionalLight {
  float r = 0, g = 0, b = 0, a = 0;  // diffuse colour
  D3DVECTOR direction;               // the way the light travels
  float range = 0;
  float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
};

struct DeviceLight {
  int16_t index = 0;  // the light's number on the device
  DirectionalLight light;
  bool enabled = false;
};

// The settings of a viewport's device that carry over between frames.
struct DeviceState {
  bool exists = false;
  ViewportRect viewport;  // x, y, width, height as left, top, right, bottom
  bool depth_test = false;
  bool lighting = true;  // on unless switched off, as the platform starts it
  uint32_t ambient = 0;  // packed colour
  Matrix4 world, view, projection;
  std::vector<DeviceLight> lights;
};

struct Viewport {
  std::unique_ptr<QOpenGLFramebufferObject> BackBuffer;  // colour target and its depth buffer
  bool ZBuffer = false;                                  // the depth buffer exists
  uint32_t ZBufferCaps = 0;                              // Z buffer plus system or video memory
  ViewportRect WinRect;    // the picture on the screen, refreshed every frame
  ViewportRect SrcRect;    // the whole colour target
  ViewportRect ClearRect;  // the area cleared every frame
  DeviceState Device;
};

// Driver and device selection of the last InitViewport.
const std::string& DDrawGuid();
const std::string& DeviceGuid();
// The number of the next light; one counter for all viewports, never reset.
int16_t LightCount();
uint32_t ClearColor();
const Viewport& ViewportAt(int i);

// True after a failure that no viewport can recover from (its message has
// been shown); the view is then unavailable until the application ends.
bool ViewportsFailed();
// Makes the view available again, as at the application's start (for tests).
void ClearViewportFailure();

void InitViewport(QWidget& picture, int i, const std::string& driver, int16_t software);
void CreateViewportDevice(int i);
void AddDirectionalLight(int i, float r, float g, float b, float dx, float dy, float dz,
                         float range, float attenuation0 = 0, float attenuation1 = 0,
                         float attenuation2 = 0);
void SetAmbient(int i, float r, float g, float b);
void SetCamera(int i, float fromX, float fromY, float fromZ, float atX, float atY, float atZ,
               float upX, float upY, float upZ, float roll, float nearPlane, float farPlane,
               float fov);
void BeginFrame(int i);
void DrawShape(int i, std::span<const D3DVERTEX> vertices, int32_t vertexCount,
               std::span<const int16_t> indices, int32_t indexCount, float r, float g, float b,
               float a);
void EndFrameAndBlit(int i, ViewportPicture& picture);

// Bits per pixel of the display. Tests replace the source to stand for
// displays this machine does not have; an empty function restores the
// primary screen's own depth.
using DisplayDepthSource = std::function<int()>;
void SetDisplayDepthSource(DisplayDepthSource source);

}  // namespace tarsel
