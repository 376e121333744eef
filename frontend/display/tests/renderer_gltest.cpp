// The viewport renderer on OpenGL: creation, lights, the camera's geometry,
// lighting, culling and depth as seen in the pictures, and the failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QOpenGLFunctions_2_1>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "picture_probe.h"
#include "render_root.h"
#include "scripted_modal_driver.h"
#include "shape_meshes.h"
#include "viewport_picture.h"
#include "viewport_renderer.h"

namespace tarsel {
namespace {

using testing::Camera;
using testing::CountHue;
using testing::Hue;
using testing::HueAt;
using testing::HueName;
using testing::ProjectToPicture;
using testing::ViewCamera;

// ProjectToPicture and the fixed samples such as (50, 50) take the picture to be this many pixels
// square.
constexpr int kSize = 100;

// A window with one picture of kSize pixels, shown on the display.
struct Host {
  QWidget window;
  // The picture has the window as its Qt parent, so it is deleted together with the window.
  ViewportPicture* picture = new ViewportPicture(&window);
  Host() {
    window.resize(kSize + 20, kSize + 20);
    picture->setGeometry(10, 10, kSize, kSize);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
};

struct Mesh {
  // These sizes are the caller-side capacity the builders check against. A builder writes nothing
  // if its mesh would not fit.
  std::vector<D3DVERTEX> vertices = std::vector<D3DVERTEX>(201);
  std::vector<int16_t> indices = std::vector<int16_t>(1001);
  int32_t vertexCount = 0, indexCount = 0;
};

// 16 segments around and, by the header's rule, 8 rings.
Mesh Sphere(float radius, D3DVECTOR centre = {}) {
  Mesh m;
  MakeSphere(m.vertices, m.indices, 16, m.vertexCount, m.indexCount, radius, centre.x, centre.y,
             centre.z);
  return m;
}

void UseCamera(int i, const Camera& c) {
  SetCamera(i, c.eye.x, c.eye.y, c.eye.z, c.at.x, c.at.y, c.at.z, c.up.x, c.up.y, c.up.z, 0, 1, 100,
            static_cast<float>(c.fov));
}

// The view's own set-up: ambient 0.15, white light from the eye, its camera.
void SetUpAsTheView(int i) {
  SetAmbient(i, 0.15f, 0.15f, 0.15f);
  // The direction is minus the eye position divided by 35: the eye is at (15, -15, 35), so the
  // light travels along the line of sight towards the origin.
  AddDirectionalLight(i, 1, 1, 1, -15.0f / 35, 15.0f / 35, -1, 100, 1, 0, 0);
  UseCamera(i, ViewCamera());
}

QImage DrawFrame(int i, ViewportPicture& picture, const std::vector<const Mesh*>& meshes,
                 float r = 1, float g = 0, float b = 0) {
  // BeginFrame, the draws and EndFrameAndBlit must come in that order. Frame() then returns the
  // picture's copy of the finished frame. The default colour is pure red, so HueAt can classify
  // the result.
  BeginFrame(i);
  for (const Mesh* m : meshes)
    DrawShape(i, m->vertices, m->vertexCount, m->indices, m->indexCount, r, g, b, 1);
  EndFrameAndBlit(i, picture);
  return picture.Frame();
}

class Renderer : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT in SetUp ends the test before its body runs.
    ASSERT_NE(RenderRoot::Get(), nullptr) << "OpenGL is needed: run under xvfb-run";
    // The failure flag and the display depth source are reset both before and after each test, so
    // a fatal failure or a forced depth in one test cannot affect the next.
    ClearViewportFailure();
    SetDisplayDepthSource({});
  }
  void TearDown() override {
    ClearViewportFailure();
    SetDisplayDepthSource({});
  }
  Host host;
};

TEST_F(Renderer, CreationRecordsDriverDeviceAndBuffers) {
  struct Case {
    std::string driver;
    int16_t software;
    std::string ddraw, device;
    uint32_t zcaps;
  };
  // The empty driver string and the unknown string "x" are expected to give the same GUIDs and
  // Z-buffer caps. Only "2" with software 0 selects the other device.
  const Case cases[] = {
      {"", 1, "", "IID_IDirect3DRGBDevice", 0x20800},
      {"1", 1, "DDCREATE_EMULATIONONLY", "IID_IDirect3DRGBDevice", 0x20800},
      {"2", 0, "DDCREATE_HARDWAREONLY", "IID_IDirect3DHALDevice", 0x24000},
      {"x", -1, "", "IID_IDirect3DRGBDevice", 0x20800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("driver '" + c.driver + "' software " + std::to_string(c.software));
    // Slot 3 is created again for every case, so each case after the first also creates it over an
    // existing viewport.
    InitViewport(*host.picture, 3, c.driver, c.software);
    EXPECT_EQ(DDrawGuid(), c.ddraw);
    EXPECT_EQ(DeviceGuid(), c.device);
    const Viewport& v = ViewportAt(3);
    EXPECT_EQ(v.ZBufferCaps, c.zcaps);
    EXPECT_TRUE(v.ZBuffer);
    EXPECT_TRUE(v.Device.exists);
    EXPECT_TRUE(v.Device.depth_test);
    EXPECT_EQ(v.SrcRect.Right, kSize);
    EXPECT_EQ(v.SrcRect.Bottom, kSize);
    EXPECT_EQ(v.ClearRect.Right, kSize);
    EXPECT_EQ(v.WinRect.Right - v.WinRect.Left, kSize);
    // WinRect is in screen coordinates, so its left edge equals the picture's global x.
    EXPECT_EQ(v.WinRect.Left, host.picture->mapToGlobal(QPoint(0, 0)).x());
    EXPECT_EQ(ClearColor(), 0u);
  }
}

TEST_F(Renderer, LightsAreNumberedAcrossViewportsAndOpenings) {
  // LightCount may already be above zero when the test starts. Two openings of four viewports must
  // then use base through base + 7, with no index used twice.
  const int16_t base = LightCount();
  for (int opening = 0; opening < 2; ++opening) {
    for (int i = 0; i < 4; ++i)
      InitViewport(*host.picture, i, "", 1);
    for (int i = 0; i < 4; ++i)
      SetUpAsTheView(i);
    for (int i = 0; i < 4; ++i) {
      const DeviceState& device = ViewportAt(i).Device;
      ASSERT_EQ(device.lights.size(), 1u);
      EXPECT_EQ(device.lights[0].index, base + 4 * opening + i);
      EXPECT_TRUE(device.lights[0].enabled);
    }
  }
  EXPECT_EQ(LightCount(), base + 8);
}

TEST_F(Renderer, SphereFacingTheLightIsBrightInTheMiddleAndDimAtTheRim) {
  InitViewport(*host.picture, 0, "", 1);
  SetUpAsTheView(0);
  // The eye is about 40.9 from the origin. The picture's half-width of 50 pixels therefore covers
  // 40.9 x tan(pi/10), about 13.3 units, and a radius of 4 spans about 15 pixels.
  const Mesh sphere = Sphere(4);
  const QImage frame = DrawFrame(0, *host.picture, {&sphere});
  ASSERT_EQ(frame.size(), QSize(kSize, kSize));
  const QColor middle = frame.pixelColor(50, 50);
  EXPECT_GT(middle.red(), 235);
  EXPECT_EQ(middle.green(), 0);
  EXPECT_EQ(middle.blue(), 0);
  // The disc is about 15 pixels in radius; the rim gets light at a grazing
  // angle only.
  const QColor rim = frame.pixelColor(50 + 14, 50);
  EXPECT_LT(rim.red(), middle.red() - 60);
  EXPECT_GT(rim.red(), 38);
  // 18 pixels from the centre lies beyond the disc, on the black clear colour.
  EXPECT_EQ(HueAt(frame, {50 + 18, 50}), Hue::Black);
  EXPECT_EQ(HueAt(frame, {2, 2}), Hue::Black);
  EXPECT_EQ(CountHue(frame, Hue::Green), 0);
}

TEST_F(Renderer, ASideLightLeavesTheFarSideAtTheAmbientLevel) {
  InitViewport(*host.picture, 0, "", 1);
  SetAmbient(0, 0.15f, 0.15f, 0.15f);
  // Light travelling towards -x lights the +x half, which is on the right
  // when looking along +z with +y up.
  AddDirectionalLight(0, 1, 1, 1, -1, 0, 0, 100);
  UseCamera(0, {{0, 0, -30}, {0, 0, 0}, {0, 1, 0}, 3.14159265358979 / 5});
  const Mesh sphere = Sphere(4);
  const QImage frame = DrawFrame(0, *host.picture, {&sphere});
  const QColor lit = frame.pixelColor(50 + 20, 50);
  const QColor unlit = frame.pixelColor(50 - 20, 50);
  EXPECT_GT(lit.red(), 200);
  // Global ambient 0.15 (packed to 38) times the material's ambient red.
  EXPECT_NEAR(unlit.red(), 38, 1);
  EXPECT_EQ(unlit.green(), 0);
  EXPECT_EQ(unlit.blue(), 0);
}

TEST_F(Renderer, FacesWoundCounterClockwiseOnScreenAreDroppedAndNearerFacesWin) {
  InitViewport(*host.picture, 0, "", 1);
  // With full ambient light the colour does not depend on the normals, so a red pixel only shows
  // that a face was drawn.
  SetAmbient(0, 1, 1, 1);  // flat colour: only visibility matters here
  UseCamera(0, {{0, 0, -30}, {0, 0, 0}, {0, 1, 0}, 3.14159265358979 / 5});
  const auto square = [](float z, bool outwards_to_eye) {
    Mesh m;
    m.vertexCount = 4;
    m.indexCount = 6;
    m.vertices[0] = {-3, -3, z, 0, 0, -1, 0, 0};
    m.vertices[1] = {-3, 3, z, 0, 0, -1, 0, 0};
    m.vertices[2] = {3, -3, z, 0, 0, -1, 0, 0};
    m.vertices[3] = {3, 3, z, 0, 0, -1, 0, 0};
    // (b - a) x (c - a) of (0, 1, 2) points to -z, towards the eye.
    const int16_t towards[6] = {0, 1, 2, 2, 1, 3};
    // Each triangle uses the same corners as in `towards`, but in the opposite winding.
    const int16_t away[6] = {0, 2, 1, 2, 3, 1};
    for (int k = 0; k < 6; ++k)
      m.indices[k] = outwards_to_eye ? towards[k] : away[k];
    return m;
  };
  const Mesh facing = square(0, true);
  const Mesh turned_away = square(0, false);
  EXPECT_EQ(HueAt(DrawFrame(0, *host.picture, {&facing}), {50, 50}), Hue::Red);
  EXPECT_EQ(HueAt(DrawFrame(0, *host.picture, {&turned_away}), {50, 50}), Hue::Black);

  const Mesh near_square = square(-1, true);
  const Mesh far_square = square(2, true);
  // The far green square is drawn after the near red one. Red can only survive the overdraw
  // through the depth test, not through draw order.
  BeginFrame(0);
  DrawShape(0, near_square.vertices, 4, near_square.indices, 6, 1, 0, 0, 1);
  DrawShape(0, far_square.vertices, 4, far_square.indices, 6, 0, 1, 0, 1);
  EndFrameAndBlit(0, *host.picture);
  EXPECT_EQ(HueAt(host.picture->Frame(), {50, 50}), Hue::Red);
}

TEST_F(Renderer, PointsLandWhereTheViewsCameraPutsThem) {
  InitViewport(*host.picture, 0, "", 1);
  SetUpAsTheView(0);
  const D3DVECTOR places[] = {{9, 0, 0}, {0, 9, 0}, {0, 0, 9}, {-9, 0, 0}, {0, -9, 0}, {0, 0, -9}};
  for (const D3DVECTOR& p : places) {
    SCOPED_TRACE("ball at " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                 std::to_string(p.z));
    const Mesh ball = Sphere(1, p);
    const QImage frame = DrawFrame(0, *host.picture, {&ball});
    const QPoint expected = ProjectToPicture(p, ViewCamera(), kSize);
    // This is the expected pixel reflected through the picture's centre. A projection flipped on
    // both axes would put the red ball there.
    const QPoint mirrored(kSize - 1 - expected.x(), kSize - 1 - expected.y());
    // Comparing hue names rather than enum values makes a failure message readable.
    EXPECT_EQ(HueName(HueAt(frame, expected)), "red");
    EXPECT_EQ(HueName(HueAt(frame, mirrored)), "black");
  }
}

TEST_F(Renderer, DisplaysOfEightBitsOrFewerAreRefused) {
  // Displays of 16 bits or more must be accepted without an exception.
  for (int bits : {32, 24, 16}) {
    SetDisplayDepthSource([bits] { return bits; });
    EXPECT_NO_THROW(InitViewport(*host.picture, 0, "", 1)) << bits << " bits";
  }
  for (int bits : {8, 4}) {
    SetDisplayDepthSource([bits] { return bits; });
    // Each refused depth starts from a cleared failure state. The expected message box is then
    // required once, for 8 bits and again for 4 bits.
    ClearViewportFailure();
    tarsel::testing::ScriptedModalDriver driver;
    driver.ExpectMessage(kDisplayModeText, MsgIcon::None, MsgButtons::OkOnly, MsgResult::Ok);
    bool fatal = false;
    try {
      InitViewport(*host.picture, 0, "", 1);
    } catch (const ViewportError& e) {
      fatal = e.fatal();
    }
    EXPECT_TRUE(fatal) << bits << " bits";
    EXPECT_TRUE(ViewportsFailed());
    // No pending message means the display-mode message box was actually shown.
    EXPECT_EQ(driver.Pending(), 0u);
  }
}

TEST_F(Renderer, AFailedCopyShowsItsResultInHexadecimal) {
  InitViewport(*host.picture, 0, "", 1);
  SetUpAsTheView(0);
  const Mesh sphere = Sphere(4);
  BeginFrame(0);
  DrawShape(0, sphere.vertices, sphere.vertexCount, sphere.indices, sphere.indexCount, 1, 0, 0, 1);
  RenderRoot::Get()->gl().glEnable(0xFFFF);  // GL_INVALID_ENUM, 0x500, during the frame
  tarsel::testing::ScriptedModalDriver driver;
  // The GL error 0x500 is expected as the text "500", in hexadecimal without a prefix, after a
  // carriage return.
  driver.ExpectMessage(std::string(kCopyFailedText) + "\r500", MsgIcon::None, MsgButtons::OkOnly,
                       MsgResult::Ok);
  EXPECT_THROW(EndFrameAndBlit(0, *host.picture), ViewportError);
  EXPECT_TRUE(ViewportsFailed());
  // A failed copy leaves the picture without a frame.
  EXPECT_TRUE(host.picture->Frame().isNull());
}

TEST_F(Renderer, AMovedPictureIsFollowedAndAResizedOneStretched) {
  InitViewport(*host.picture, 0, "", 1);
  SetUpAsTheView(0);
  const Mesh sphere = Sphere(4);
  DrawFrame(0, *host.picture, {&sphere});
  host.window.move(host.window.pos() + QPoint(37, 21));
  // The expected left edge comes from the recorded WinRect plus the move. WaitFor is needed
  // because the window system applies the move asynchronously.
  const int moved_left = ViewportAt(0).WinRect.Left + 37;
  ASSERT_TRUE(
      testing::WaitFor([&] { return host.picture->mapToGlobal(QPoint(0, 0)).x() == moved_left; }));
  host.picture->resize(2 * kSize, 2 * kSize);
  host.window.resize(2 * kSize + 20, 2 * kSize + 20);
  DrawFrame(0, *host.picture, {&sphere});
  const Viewport& v = ViewportAt(0);
  EXPECT_EQ(v.WinRect.Left, host.picture->mapToGlobal(QPoint(0, 0)).x());
  EXPECT_EQ(v.WinRect.Right - v.WinRect.Left, 2 * kSize);
  // The render target stays 100 pixels square, so the blit stretches it by 2 onto the 200-pixel
  // picture.
  EXPECT_EQ(v.SrcRect.Right, kSize);  // the target keeps its size
  const QImage shown = host.picture->grab().toImage();
  EXPECT_EQ(shown.size(), QSize(2 * kSize, 2 * kSize));
  EXPECT_EQ(HueAt(shown, {100, 100}), Hue::Red);
  // The disc is about 15 pixels in radius at the frame's size. The sample 36 pixels out is 18 at
  // the frame's size and lies outside the disc.
  EXPECT_EQ(HueAt(shown, {100 + 24, 100}), Hue::Red);  // 12 px at the frame's size
  EXPECT_EQ(HueAt(shown, {100 + 36, 100}), Hue::Black);
  // The stretched picture is saved only when this environment variable names a directory.
  if (const char* dir = getenv("TARSEL_SCREENSHOT_DIR"))
    shown.save(QString(dir) + "/renderer_stretched.png");
}

}  // namespace
}  // namespace tarsel
