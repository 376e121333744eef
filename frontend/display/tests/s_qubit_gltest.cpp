// The view window sQubit: layout by qubit count, the size steps on small
// screens, the pictures it draws, its refused close during an engine step,
// and how failures leave the application running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "picture_probe.h"
#include "qubit_view.h"
#include "qubit_view_layout.h"
#include "render_root.h"
#include "s_qubit.h"
#include "scripted_modal_driver.h"
#include "tarsel_core.h"
#include "twips.h"
#include "viewport_picture.h"
#include "viewport_renderer.h"

namespace tarsel {
namespace {

using testing::CountHue;
using testing::Hue;
using testing::HueAt;
using testing::HueName;
using testing::ProjectToPicture;
using testing::ViewCamera;
using testing::WaitFor;

// At 15 twips a pixel this is 1024 pixels; the layout test expects no size step at this height for
// any count it tries.
constexpr int kTallScreen = 15360;  // 1024 pixels

// Each test gets a reset core, four picture sizes, no viewport failure and a tall screen; TearDown
// closes the view and removes every override.
class QubitViewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RenderRoot::Get(), nullptr) << "OpenGL is needed: run under xvfb-run";
    ResetCore();
    TarselCore& core = Core();
    // Sizes run from 750 to 3000 twips; index 1 is 1500 twips, the 100 pixels most tests expect.
    for (int k = 0; k < 4; ++k)
      core.QubitSizeTwips(k) = static_cast<int16_t>(750 * (k + 1));
    core.QubitSizeIndex = 1;
    ClearViewportFailure();
    SetDisplayDepthSource({});
    SetScreenHeightSource([] { return kTallScreen; });
    QubitViewHooks hooks;
    // Logs size-menu unchecks and checks in order, so a test can compare the whole sequence.
    hooks.checkSizeItem = [this](int16_t index, bool checked) {
      size_checks.emplace_back(index, checked);
    };
    hooks.afterLoad = [this] { ++loads; };
    SetQubitViewHooks(hooks);
  }
  void TearDown() override {
    // The view refuses to close during an engine step, so the flag must fall first or the window
    // would outlive the test.
    Core().RunActive = kFalse;
    UnloadQubitView();
    // Runs pending deleteLater deletions, so no old window shows up in topLevelWidgets later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetQubitViewHooks({});
    SetScreenHeightSource({});
    SetDisplayDepthSource({});
    ClearViewportFailure();
  }

  // EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning void.
  sQubit& Load(int qubits) {
    Core().QubitViewCount = static_cast<int16_t>(qubits);
    EXPECT_TRUE(LoadQubitView());
    EXPECT_NE(QubitView(), nullptr);
    return *QubitView();
  }

  // Qubits count from 1 and pictures from 0: qubit q is drawn in Picture1(q - 1).
  static void SetQubit(int q, double x, double y, double z) {
    Core().ViewX(q) = x;
    Core().ViewY(q) = y;
    Core().ViewZ(q) = z;
  }

  static void SaveScreenshot(QWidget& window, const std::string& name) {
    if (const char* dir = getenv("TARSEL_SCREENSHOT_DIR"))
      window.grab().save(QString(dir) + "/" + QString::fromStdString(name) + ".png");
  }

  std::vector<std::pair<int16_t, bool>> size_checks;
  int loads = 0;
};

TEST_F(QubitViewWindow, LaysOutItsPicturesByQubitCount) {
  struct Case {
    int n, rows, columns;
  };
  // Each case gives qubits, rows and columns; for example 7 qubits take 2 columns by 4 rows, a 200
  // by 400 window.
  const Case cases[] = {{1, 1, 1}, {2, 1, 2},  {3, 2, 2},  {6, 3, 2},
                        {7, 4, 2}, {12, 4, 3}, {25, 5, 5}, {26, 5, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n));
    sQubit& view = Load(c.n);
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(view.windowTitle(), "Qubits");
    EXPECT_EQ(view.pos(), QPoint(6, 119));  // 90 and 1785 twips
    EXPECT_EQ(view.size(), QSize(100 * c.columns, 100 * c.rows));
    ASSERT_EQ(view.PictureCount(), c.n);
    for (int i = 0; i < c.n; ++i) {
      const ViewportPicture& picture = view.Picture1(i);
      // Computed with the layout's own PictureCell and GridFor at 1500 twips a cell, then divided
      // by 15 for pixels.
      const twips::Geometry cell = PictureCell(i, 1500, GridFor(c.n));
      EXPECT_EQ(picture.geometry(), QRect(cell.left / 15, cell.top / 15, 100, 100)) << i;
      EXPECT_EQ(picture.toolTip(), "Qubit " + QString::number(i + 1));
      EXPECT_TRUE(picture.isVisible());
      EXPECT_EQ(ViewportAt(i).SrcRect.Right, 100);
    }
    SetQubitViewCaption("Bell pair");
    EXPECT_EQ(view.windowTitle(), "Bell pair");
    EXPECT_TRUE(UnloadQubitView());
  }
  // One afterLoad per case, and the tall screen caused no size step.
  EXPECT_EQ(loads, 8);
  EXPECT_TRUE(size_checks.empty());
}

TEST_F(QubitViewWindow, ASmallScreenStepsTheSizeDownAndTheChoiceStays) {
  // 7200 twips is 480 pixels; the view finds four rows too tall at index 1 and steps to 0,
  // unchecking item 1 before checking item 0.
  SetScreenHeightSource([] { return 7200; });
  sQubit& view = Load(8);
  EXPECT_EQ(Core().QubitSizeIndex, 0);
  EXPECT_EQ(size_checks, (std::vector<std::pair<int16_t, bool>>{{1, false}, {0, true}}));
  EXPECT_EQ(view.size(), QSize(100, 200));  // 2 columns, 4 rows of 750 twips
  // Picture 7 is the last one: second column, fourth row, in 50-pixel cells.
  EXPECT_EQ(view.Picture1(7).geometry(), QRect(50, 150, 50, 50));
  EXPECT_TRUE(UnloadQubitView());

  // A screen too small even for the smallest size: the view opens at index 0.
  SetScreenHeightSource([] { return 3000; });
  Core().QubitSizeIndex = 3;
  size_checks.clear();
  Load(26);
  EXPECT_EQ(Core().QubitSizeIndex, 0);
  // Going from index 3 down to 0 takes three steps, each logging an uncheck and a check: six
  // entries.
  EXPECT_EQ(size_checks.size(), 6u);
  EXPECT_EQ(size_checks.back(), (std::pair<int16_t, bool>{0, true}));
}

TEST_F(QubitViewWindow, DrawsTheSphereAndTheArrowAlongTheSpin) {
  sQubit& view = Load(3);
  SetQubit(1, 0.5, 0.5, 0.5);  // no spin: the bare sphere
  SetQubit(2, 0, 0.5, 0.5);    // along +x: v = (0, 0, 0.5)
  SetQubit(3, 0.5, 0.5, 0);    // up: v = (0, -0.5, 0)
  // Pictures draw only during an engine step, as the next test shows.
  Core().RunActive = kTrue;
  view.Draw_Qubit();
  SaveScreenshot(view, "three_qubits");

  // Qubit 1 has no spin: a red sphere at the centre, no green shaft, no yellow head.
  const QImage bare = view.Picture1(0).Frame();
  ASSERT_EQ(bare.size(), QSize(100, 100));
  EXPECT_EQ(HueAt(bare, {50, 50}), Hue::Red);
  EXPECT_EQ(CountHue(bare, Hue::Green), 0);
  EXPECT_EQ(CountHue(bare, Hue::Yellow), 0);

  struct Case {
    int picture;
    D3DVECTOR point;
    Hue hue;
  };
  const Case cases[] = {
      {1, {0, 0, 10.25f}, Hue::Yellow},  // the head, just beyond the shaft's tip
      {1, {0, 0, -12}, Hue::Black},      // nothing on the other side
      {2, {0, -10.25f, 0}, Hue::Yellow}, {2, {0, -7, 0}, Hue::Green}, {2, {0, 12, 0}, Hue::Black},
  };
  for (const Case& c : cases) {
    // Model-space points go through the view's camera into the 100-pixel picture; hues are
    // compared by name so failures read clearly.
    const QPoint at = ProjectToPicture(c.point, ViewCamera(), 100);
    SCOPED_TRACE("picture " + std::to_string(c.picture) + " pixel " + std::to_string(at.x()) + "," +
                 std::to_string(at.y()));
    EXPECT_EQ(HueName(HueAt(view.Picture1(c.picture).Frame(), at)), HueName(c.hue));
  }
  // The sphere still shows behind an arrow that points across it; the arrow
  // along +x points nearly at the eye, its shaft's far end just showing.
  EXPECT_GT(CountHue(view.Picture1(2).Frame(), Hue::Red), 200);
  EXPECT_GT(CountHue(view.Picture1(1).Frame(), Hue::Green), 5);
}

TEST_F(QubitViewWindow, DrawsNothingOutsideAnEngineStep) {
  sQubit& view = Load(2);
  SetQubit(1, 0, 0.5, 0.5);
  // With RunActive false, neither this draw nor the activation below may draw: both frames stay
  // null.
  view.Draw_Qubit();
  view.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return view.isActiveWindow(); }));
  EXPECT_TRUE(view.Picture1(0).Frame().isNull());
  EXPECT_TRUE(view.Picture1(1).Frame().isNull());

  // Becoming active again during a step draws.
  QWidget other;
  // Activation draws only when the view becomes active again, so another window takes focus first;
  // WaitFor polls because the window system answers asynchronously.
  other.show();
  other.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return !view.isActiveWindow(); }));
  Core().RunActive = kTrue;
  view.activateWindow();
  EXPECT_TRUE(WaitFor([&] { return !view.Picture1(0).Frame().isNull(); }));
  SaveScreenshot(view, "two_qubits");
}

TEST_F(QubitViewWindow, CannotBeClosedDuringAnEngineStep) {
  sQubit& view = Load(2);
  Core().RunActive = kTrue;
  // close() returns false when refused, and unloading is refused the same way while the step runs.
  EXPECT_FALSE(view.close());
  EXPECT_FALSE(UnloadQubitView());
  EXPECT_TRUE(QubitViewLoaded());
  EXPECT_TRUE(view.isVisible());
  Core().RunActive = kFalse;
  EXPECT_TRUE(UnloadQubitView());
  EXPECT_FALSE(QubitViewLoaded());
}

TEST_F(QubitViewWindow, LoadingAnOpenViewDoesNothing) {
  sQubit& view = Load(2);
  // A load while the view is open returns true without rebuilding: same window, still two pictures
  // despite the count of 5, and no second afterLoad.
  Core().QubitViewCount = 5;
  EXPECT_TRUE(LoadQubitView());
  EXPECT_EQ(QubitView(), &view);
  EXPECT_EQ(view.PictureCount(), 2);
  EXPECT_EQ(loads, 1);
}

TEST_F(QubitViewWindow, EveryOpeningNumbersItsLightsOnward) {
  // Light indices are not reused after unloading: opening k gives picture i the index base + 4k +
  // i.
  const int16_t base = LightCount();
  for (int opening = 0; opening < 2; ++opening) {
    Load(4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(ViewportAt(i).Device.lights.at(0).index, base + 4 * opening + i);
    EXPECT_TRUE(UnloadQubitView());
  }
}

TEST_F(QubitViewWindow, AnErrorWhileDrawingEndsTheStepsDrawingAndClosesTheView) {
  sQubit& view = Load(2);
  // Drawing with fewer pictures than qubits fails; the view then clears RunActive and unloads.
  Core().QubitViewCount = 3;  // more qubits than pictures
  Core().RunActive = kTrue;
  view.Draw_Qubit();
  EXPECT_EQ(Core().RunActive, kFalse);
  EXPECT_FALSE(QubitViewLoaded());
  // The next run opens it again.
  Core().QubitViewCount = 2;
  EXPECT_TRUE(LoadQubitView());
}

TEST_F(QubitViewWindow, AFailureNoViewRecoversFromLeavesTheApplicationRunning) {
  // An 8-bit depth makes the load show the display-mode message, which the driver answers Ok.
  SetDisplayDepthSource([] { return 8; });
  testing::ScriptedModalDriver driver;
  driver.ExpectMessage(kDisplayModeText, MsgIcon::None, MsgButtons::OkOnly, MsgResult::Ok);
  Core().QubitViewCount = 2;
  EXPECT_FALSE(LoadQubitView());
  EXPECT_FALSE(QubitViewLoaded());
  EXPECT_TRUE(ViewportsFailed());
  // Later runs find the view unavailable without asking the user again.
  SetDisplayDepthSource({});
  // The recorded failure outlasts the restored depth until ClearViewportFailure; Pending of 0
  // shows the one expected message was consumed.
  EXPECT_FALSE(LoadQubitView());
  EXPECT_EQ(driver.Pending(), 0u);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<sQubit*>(w) != nullptr && w->isVisible());
}

TEST_F(QubitViewWindow, SixteenQubitsDrawEveryPicture) {
  sQubit& view = Load(16);
  for (int q = 1; q <= 16; ++q) {
    // Qubits go round a circle of radius 0.5 about (0.5, 0.5) as t runs from 0 to 1, every fourth
    // at height 0.5 and the rest at height t.
    const double t = (q - 1) / 15.0;
    SetQubit(q, 0.5 + 0.5 * std::cos(6.283 * t), 0.5 + 0.5 * std::sin(6.283 * t),
             q % 4 == 0 ? 0.5 : t);
  }
  Core().RunActive = kTrue;
  view.Draw_Qubit();
  SaveScreenshot(view, "sixteen_qubits");
  for (int i = 0; i < 16; ++i) {
    const QImage frame = view.Picture1(i).Frame();
    EXPECT_GT(CountHue(frame, Hue::Red), 100) << "picture " << i;
    EXPECT_GT(CountHue(frame, Hue::Yellow), 10) << "picture " << i;
  }
}

}  // namespace
}  // namespace tarsel
