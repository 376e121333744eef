// Offscreen, without a display, the probe says no, quietly and without
// harm, as often as it is asked.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "graphics_probe.h"

namespace tarsel {
namespace {

TEST(GraphicsProbe, FailsQuietlyOnTheOffscreenPlatform) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_FALSE(ProbeGraphics());
  EXPECT_FALSE(ProbeGraphics());
}

}  // namespace
}  // namespace tarsel
