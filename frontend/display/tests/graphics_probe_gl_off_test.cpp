// On a display whose OpenGL is switched off (CTest sets Qt's xcb OpenGL
// integration to none for this test) the probe blames the display's OpenGL,
// not a missing display, so that the user is told what is true.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QGuiApplication>

#include "graphics_probe.h"

namespace tarsel {
namespace {

TEST(GraphicsProbe, NamesADisplayWithoutOpenGLAsTheCause) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  ASSERT_STREQ(getenv("QT_XCB_GL_INTEGRATION"), "none") << "the display must offer no OpenGL";
  EXPECT_EQ(ProbeGraphics(), GraphicsVerdict::kNoOpenGL21);
  EXPECT_EQ(ProbeGraphics(), GraphicsVerdict::kNoOpenGL21);
}

}  // namespace
}  // namespace tarsel
