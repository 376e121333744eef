/*
 * Keeps a fixed table of viewports that all draw through the render root's one OpenGL context.
 * InitViewport sizes a framebuffer object to the picture, adds a depth buffer and has
 * CreateViewportDevice reset the device settings. Lights, ambient and camera only change the
 * stored DeviceState. BeginFrame binds the target, applies that state and clears it; DrawShape
 * checks and draws meshes; EndFrameAndBlit reads the target into an image for the picture.
 * g_frame_viewport ties these three together, so only the viewport with an open frame can draw or
 * end one.
 */
#include "viewport_renderer.h"

#include <QGuiApplication>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QScreen>
#include <QWidget>
#include <array>

#include "gl_device.h"
#include "modal_driver.h"
#include "render_root.h"
#include "viewport_picture.h"

namespace tarsel {
namespace {

// ZBufferCaps always holds the first bit, plus the video-memory bit for a hardware device
// (software 0) or the system-memory bit otherwise.
constexpr uint32_t kZBufferCap = 0x20000;
constexpr uint32_t kVideoMemoryCap = 0x4000;
constexpr uint32_t kSystemMemoryCap = 0x800;

std::array<Viewport, kViewportCount> g_viewports;
std::string g_ddraw_guid;
std::string g_device_guid;
int16_t g_light_count = 0;
uint32_t g_clear_color = 0;
bool g_failed = false;
int g_frame_viewport = -1;  // the viewport between BeginFrame and EndFrameAndBlit
DisplayDepthSource g_display_depth;

// Indices run from 0 to kViewportCount - 1, so 32 or -1 throws a non-fatal error.
Viewport& At(int i) {
  if (i < 0 || i >= kViewportCount)
    throw ViewportError("viewport index out of range", false);
  return g_viewports[i];
}

// Lights, ambient and camera all go through this, so they throw until CreateViewportDevice has run
// for the viewport.
DeviceState& DeviceOf(int i) {
  DeviceState& device = At(i).Device;
  if (!device.exists)
    throw ViewportError("viewport has no device", false);
  return device;
}

// Reports a failure no viewport recovers from. The view then stays
// unavailable, but the application goes on, so no unsaved program is lost.
[[noreturn]] void Fail(const std::string& message) {
  g_failed = true;
  // Closing any open frame makes a later DrawShape or EndFrameAndBlit throw rather than carry on
  // with it.
  g_frame_viewport = -1;
  MsgBox(message, MsgButtons::OkOnly, MsgIcon::None);
  throw ViewportError(message, true);
}

RenderRoot& CurrentRoot() {
  RenderRoot* root = RenderRoot::Get();
  if (root == nullptr || !root->MakeCurrent())
    throw ViewportError("no OpenGL context", false);
  return *root;
}

ViewportRect ScreenRect(const QWidget& picture) {
  const QPoint topLeft = picture.mapToGlobal(QPoint(0, 0));
  // A 200x100 picture whose corner is at (10,20) on screen gives 10, 20, 210, 120.
  return {topLeft.x(), topLeft.y(), topLeft.x() + picture.width(), topLeft.y() + picture.height()};
}

int DisplayBitsPerPixel() {
  if (g_display_depth)
    return g_display_depth();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen the depth is 0, which CreateViewportDevice treats as too low.
  return screen != nullptr ? screen->depth() : 0;
}

// 32-bit pattern of a result in upper-case hexadecimal, no leading zeros.
std::string HexText(uint32_t result) {
  return QString::number(result, 16).toUpper().toStdString();
}

void ReleaseViewports() {
  for (Viewport& viewport : g_viewports)
    viewport.BackBuffer.reset();
}

}  // namespace

const std::string& DDrawGuid() {
  return g_ddraw_guid;
}
const std::string& DeviceGuid() {
  return g_device_guid;
}
int16_t LightCount() {
  return g_light_count;
}
uint32_t ClearColor() {
  return g_clear_color;
}
const Viewport& ViewportAt(int i) {
  return At(i);
}
bool ViewportsFailed() {
  return g_failed;
}
void ClearViewportFailure() {
  g_failed = false;
}
void SetDisplayDepthSource(DisplayDepthSource source) {
  g_display_depth = std::move(source);
}

void InitViewport(QWidget& picture, int i, const std::string& driver, int16_t software) {
  Viewport& viewport = At(i);
  // Driver "1" selects emulation only, "2" hardware only, and anything else neither. Software 0
  // selects the hardware device; any other value selects the software one.
  g_ddraw_guid = driver == "1"   ? "DDCREATE_EMULATIONONLY"
                 : driver == "2" ? "DDCREATE_HARDWAREONLY"
                                 : "";
  g_device_guid = software == 0 ? "IID_IDirect3DHALDevice" : "IID_IDirect3DRGBDevice";

  // The shared context is the drawing object of every viewport; the picture
  // widget itself is the destination, so copies never leave it.
  RenderRoot& root = CurrentRoot();
  RenderRoot::SetReleaseHook(&ReleaseViewports);

  // The device is reset first with exists false, so if a later step throws, DeviceOf keeps
  // refusing this viewport.
  viewport.Device = DeviceState{};
  viewport.ZBuffer = false;
  viewport.WinRect = ScreenRect(picture);
  const int width = viewport.WinRect.Right - viewport.WinRect.Left;
  const int height = viewport.WinRect.Bottom - viewport.WinRect.Top;
  viewport.BackBuffer.reset();
  // The old target is freed before this point. A zero-sized picture gets no new target, which
  // throws a non-fatal error.
  if (width > 0 && height > 0)
    viewport.BackBuffer = std::make_unique<QOpenGLFramebufferObject>(
        width, height, QOpenGLFramebufferObject::NoAttachment);
  if (!viewport.BackBuffer || !viewport.BackBuffer->isValid())
    throw ViewportError("no colour target", false);
  viewport.SrcRect = {0, 0, width, height};

  viewport.ZBufferCaps = kZBufferCap | (software == 0 ? kVideoMemoryCap : kSystemMemoryCap);
  // A colour target that cannot take a depth buffer is fatal, unlike a missing colour target.
  viewport.BackBuffer->setAttachment(QOpenGLFramebufferObject::Depth);
  viewport.ZBuffer = viewport.BackBuffer->attachment() == QOpenGLFramebufferObject::Depth &&
                     viewport.BackBuffer->isValid();
  if (!viewport.ZBuffer)
    Fail(kSurfaceFailedText);

  g_clear_color = 0;
  CreateViewportDevice(i);
  ClearErrors(root.gl());
}

void CreateViewportDevice(int i) {
  Viewport& viewport = At(i);
  // A depth of 8 bits or fewer, including the unknown depth 0, is fatal; 16 passes.
  if (DisplayBitsPerPixel() <= 8)
    Fail(kDisplayModeText);

  RenderRoot* root = RenderRoot::Get();
  const bool device =
      root != nullptr && root->MakeCurrent() && viewport.BackBuffer && viewport.BackBuffer->bind();
  if (!device)
    Fail(kDeviceFailedText);
  viewport.BackBuffer->release();

  const int width = viewport.WinRect.Right - viewport.WinRect.Left;
  const int height = viewport.WinRect.Bottom - viewport.WinRect.Top;
  viewport.Device.exists = true;
  viewport.Device.viewport = {0, 0, width, height};
  viewport.ClearRect = {0, 0, width, height};
  // The matrices stay identity until SetCamera, so a frame drawn before that has no perspective.
  viewport.Device.world = IdentityMatrix();
  viewport.Device.view = IdentityMatrix();
  viewport.Device.projection = IdentityMatrix();
  viewport.Device.depth_test = true;
  ClearErrors(root->gl());
}

void AddDirectionalLight(int i, float r, float g, float b, float dx, float dy, float dz,
                         float range, float attenuation0, float attenuation1, float attenuation2) {
  DeviceState& device = DeviceOf(i);
  DirectionalLight light;
  light.r = r;
  light.g = g;
  light.b = b;
  light.a = 0;
  light.direction = MakeVector(dx, dy, dz);
  light.range = range;
  light.attenuation0 = attenuation0;
  light.attenuation1 = attenuation1;
  light.attenuation2 = attenuation2;
  // A light already stored under this number is replaced; this can happen once the counter has
  // wrapped.
  std::erase_if(device.lights,
                [](const DeviceLight& entry) { return entry.index == g_light_count; });
  device.lights.push_back({g_light_count, light, true});
  device.lighting = true;
  // Light numbers only name lights; after the last 16-bit number they start
  // again at 0 rather than stopping the view from opening.
  g_light_count = g_light_count == INT16_MAX ? 0 : static_cast<int16_t>(g_light_count + 1);
}

void SetAmbient(int i, float r, float g, float b) {
  // Alpha is always full, so SetAmbient(i, 0.5, 0, 0) stores 0xFF7F0000.
  DeviceOf(i).ambient = CreateColorRGBA(r, g, b, 1.0f);
}

void SetCamera(int i, float fromX, float fromY, float fromZ, float atX, float atY, float atZ,
               float upX, float upY, float upZ, float roll, float nearPlane, float farPlane,
               float fov) {
  DeviceState& device = DeviceOf(i);
  // Multiplying by the identity leaves each matrix as built. Both matrices take effect at the next
  // BeginFrame.
  device.view = Multiply(IdentityMatrix(),
                         ViewMatrix(MakeVector(fromX, fromY, fromZ), MakeVector(atX, atY, atZ),
                                    MakeVector(upX, upY, upZ), roll));
  device.projection = Multiply(IdentityMatrix(), ProjectionMatrix(nearPlane, farPlane, fov));
}

void BeginFrame(int i) {
  Viewport& viewport = At(i);
  const DeviceState& device = DeviceOf(i);
  RenderRoot& root = CurrentRoot();
  if (!viewport.BackBuffer->bind())
    throw ViewportError("colour target lost", false);
  ClearErrors(root.gl());
  ApplyDeviceState(root.gl(), device);
  ClearTarget(root.gl(), g_clear_color, viewport.ClearRect);
  // Set last, so a throw anywhere above leaves no frame open.
  g_frame_viewport = i;
}

void DrawShape(int i, std::span<const D3DVERTEX> vertices, int32_t vertexCount,
               std::span<const int16_t> indices, int32_t indexCount, float r, float g, float b,
               float a) {
  At(i);
  if (g_frame_viewport != i)
    throw ViewportError("drawing outside a frame", false);
  // Counts may be smaller than the arrays but never larger or negative. Each index must name one
  // of the first vertexCount vertices, so with vertexCount 4 the indices run 0 to 3.
  const bool counts_fit = vertexCount >= 0 && indexCount >= 0 &&
                          static_cast<size_t>(vertexCount) <= vertices.size() &&
                          static_cast<size_t>(indexCount) <= indices.size();
  if (!counts_fit)
    throw ViewportError("mesh larger than its arrays", false);
  const auto used = indices.first(static_cast<size_t>(indexCount));
  for (int16_t index : used) {
    if (index < 0 || index >= vertexCount)
      throw ViewportError("index outside the mesh", false);
  }
  if (used.empty())
    return;
  DrawIndexedTriangles(RenderRoot::Get()->gl(), vertices.first(static_cast<size_t>(vertexCount)),
                       used, r, g, b, a);
}

void EndFrameAndBlit(int i, ViewportPicture& picture) {
  Viewport& viewport = At(i);
  if (g_frame_viewport != i)
    throw ViewportError("no frame to end", false);
  // The frame is closed before the read, so a failed copy also leaves no frame open.
  g_frame_viewport = -1;
  viewport.WinRect = ScreenRect(picture);
  QImage frame;
  const uint32_t result =
      ReadTarget(RenderRoot::Get()->gl(), viewport.SrcRect.Right, viewport.SrcRect.Bottom, frame);
  viewport.BackBuffer->release();
  if (result != 0)
    Fail(std::string(kCopyFailedText) + "\r" + HexText(result));
  picture.ShowFrame(std::move(frame));
}

}  // namespace tarsel
