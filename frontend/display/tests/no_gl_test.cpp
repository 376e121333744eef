// Where no OpenGL context can be had (offscreen, no display) the view is
// unavailable: nothing crashes, no window stays, nothing is reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "qubit_view.h"
#include "render_root.h"
#include "s_qubit.h"
#include "scripted_modal_driver.h"
#include "tarsel_core.h"
#include "viewport_picture.h"
#include "viewport_renderer.h"

namespace tarsel {
namespace {

int OpenViewWindows() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    count += qobject_cast<sQubit*>(w) != nullptr && w->isVisible() ? 1 : 0;
  return count;
}

TEST(QubitViewWithoutOpenGL, IsUnavailableWithoutAnyMessage) {
  ASSERT_TRUE(qEnvironmentVariableIsEmpty("DISPLAY"))
      << "this test needs a process without a display (CTest runs it so)";
  ResetCore();
  TarselCore& core = Core();
  core.QubitViewCount = 4;
  for (int k = 0; k < 4; ++k)
    core.QubitSizeTwips(k) = static_cast<int16_t>(750 * (k + 1));
  core.QubitSizeIndex = 1;
  testing::ScriptedModalDriver driver;  // any message box fails the test

  EXPECT_EQ(RenderRoot::Get(), nullptr);
  EXPECT_FALSE(LoadQubitView());
  EXPECT_FALSE(QubitViewLoaded());
  EXPECT_EQ(OpenViewWindows(), 0);
  // Not a failure of the view itself: a later try may find OpenGL.
  EXPECT_FALSE(ViewportsFailed());

  core.RunActive = kTrue;
  DrawQubitView();
  SetQubitViewCaption("prog");
  EXPECT_TRUE(UnloadQubitView());
  core.RunActive = kFalse;
  EXPECT_EQ(core.QubitSizeIndex, 1);
}

TEST(QubitViewWithoutOpenGL, AViewportCannotBeCreated) {
  ViewportPicture picture;
  picture.resize(100, 100);
  try {
    InitViewport(picture, 0, "", 1);
    ADD_FAILURE() << "a viewport was created without OpenGL";
  } catch (const ViewportError& e) {
    EXPECT_FALSE(e.fatal());
  }
  EXPECT_THROW(BeginFrame(0), ViewportError);
}

}  // namespace
}  // namespace tarsel
