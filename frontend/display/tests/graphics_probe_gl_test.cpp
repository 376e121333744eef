// On a display with OpenGL (Xvfb with Mesa gives one) the probe succeeds,
// and again on a second call.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "graphics_probe.h"

namespace tarsel {
namespace {

TEST(GraphicsProbe, SucceedsOnADisplayWithOpenGL) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  EXPECT_EQ(ProbeGraphics(), GraphicsVerdict::kWorks);
  EXPECT_EQ(ProbeGraphics(), GraphicsVerdict::kWorks);
}

}  // namespace
}  // namespace tarsel
