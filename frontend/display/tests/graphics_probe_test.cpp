// Offscreen, without a display, the probe says so, quietly and without
// harm, as often as it is asked.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "graphics_probe.h"

namespace tarsel {
namespace {

TEST(GraphicsProbe, FailsQuietlyOnTheOffscreenPlatform) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_EQ(ProbeGraphics(), GraphicsVerdict::kNoDisplay);
  EXPECT_EQ(ProbeGraphics(), GraphicsVerdict::kNoDisplay);
}

}  // namespace
}  // namespace tarsel
