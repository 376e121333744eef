/*
 * Builds and drives the qubit view window. The constructor makes one hidden picture, and Load adds
 * the rest, sizes the window from the grid and the size choice, sets up one viewport per picture
 * and builds the shared sphere mesh. Draw_Qubit, which also runs when the window becomes active,
 * rebuilds each picture's arrow meshes and draws sphere, shaft and head into viewport i before
 * blitting to picture i. closeEvent refuses to close while RunActive is set.
 */
#include "s_qubit.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <string>

#include "events.h"
#include "qubit_arrow.h"
#include "qubit_view_layout.h"
#include "tarsel_core.h"
#include "twips.h"
#include "viewport_picture.h"
#include "viewport_renderer.h"
#include "win32.h"

namespace tarsel {
namespace {

constexpr double kPi = 3.14159265358979;

void SetUpViewport(int i) {
  SetAmbient(i, 0.15f, 0.15f, 0.15f);
  // White light from the eye towards the centre, without fall-off.
  AddDirectionalLight(i, 1, 1, 1, -15.0f / 35, 15.0f / 35, -1, 100, 1, 0, 0);
  SetCamera(i, 15, -15, 35, 0, 0, 0, -15.0f / 35, -15.0f / 35, -1, 0, 1, 100,
            static_cast<float>(kPi / 5));
}

}  // namespace

sQubit::sQubit(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("sQubit");
  setWindowTitle("Qubits");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* first = new ViewportPicture(this);
  first->setObjectName("Picture1");
  first->hide();
  // This picture is index 0. Load adds n - 1 more, so the vector holds n pictures.
  Picture1_.push_back(first);
}

void sQubit::Load(int screenHeightTwips, const std::function<void(int16_t, int16_t)>& sizeMoved) {
  TarselCore& core = Core();
  const int n = core.QubitViewCount;
  win32::SetTopmost(this, true);
  for (int i = 1; i < n; ++i) {
    auto* picture = new ViewportPicture(this);
    picture->setObjectName("Picture1");
    Picture1_.push_back(picture);
  }

  const ViewGrid grid = GridFor(n);
  const int16_t sizes[4] = {core.QubitSizeTwips(0), core.QubitSizeTwips(1), core.QubitSizeTwips(2),
                            core.QubitSizeTwips(3)};
  // This may lower QubitSizeIndex in the core itself, so the smaller size stays chosen after this
  // load.
  FitSizeToScreen(core.QubitSizeIndex, sizes, grid, screenHeightTwips, sizeMoved);
  const int size = sizes[core.QubitSizeIndex];
  // The window's frame goes at the view's place; the grid fills its inside.
  move(twips::ToPixels(kViewLeftTwips), twips::ToPixels(kViewTopTwips));
  // Only the inside is sized to the grid. For example, size 1440 on a 2 by 2 grid gives 2880 by
  // 2880 twips.
  resize(twips::ToPixels(size * grid.columns), twips::ToPixels(size * grid.rows));

  for (int i = 0; i < n; ++i) {
    ViewportPicture& picture = *Picture1_[i];
    twips::SetGeometry(picture, PictureCell(i, size, grid));
    const QString tip = "Qubit " + QString::number(i + 1);
    picture.setToolTip(tip);
    picture.setAccessibleName(tip);
    picture.show();
  }
  for (int i = 0; i < n; ++i)
    InitViewport(*Picture1_[i], i, "", 1);
  show();
  for (int i = 0; i < n; ++i)
    SetUpViewport(i);
  // The sphere is built once and reused by every picture. With 16 segments it has 8 rings, giving
  // 130 vertices and 768 indices, within the 201 and 1001 slots.
  MakeSphere(SphereVertices, SphereIndices, 16, SphereVertexCount, SphereIndexCount, 4, 0, 0, 0);
}

void sQubit::Draw_Qubit() {
  TarselCore& core = Core();
  // Outside a run nothing is drawn, including on window activation.
  if (core.RunActive == kFalse)
    return;
  try {
    for (int i = 0; i < core.QubitViewCount; ++i)
      DrawPicture(i);
  } catch (const std::exception&) {
    // Whatever went wrong, the view must not stop the run: it closes.
    core.RunActive = kFalse;
    close();
    return;
  }
  DoEvents();
}

void sQubit::DrawPicture(int i) {
  const TarselCore& core = Core();
  // The View accessors count qubits from 1, while pictures count from 0.
  const QubitArrow arrow = ArrowFor(core.ViewX(i + 1), core.ViewY(i + 1), core.ViewZ(i + 1));
  if (arrow.shown) {
    const D3DVECTOR v = arrow.v;
    // The shaft uses 8 segments, giving 18 vertices and 96 indices, and the head uses 12, giving
    // 14 and 72. Both are rebuilt into the shared arrays for each qubit, and a mesh that does not
    // fit throws, which Draw_Qubit turns into closing the view.
    const bool built = MakeCylinder(ShaftVertices, ShaftIndices, 8, ShaftVertexCount,
                                    ShaftIndexCount, arrow.length, 1, 0, 0, 0, v.x, v.y, v.z) &&
                       MakeCone(HeadVertices, HeadIndices, 12, HeadVertexCount, HeadIndexCount, 3,
                                2, arrow.head.x, arrow.head.y, arrow.head.z, v.x, v.y, v.z);
    if (!built)
      throw std::length_error("arrow mesh does not fit");
  }
  BeginFrame(i);
  // The sphere is red in RGBA and is drawn first. The shaft follows in green and the head in
  // yellow.
  DrawShape(i, SphereVertices, SphereVertexCount, SphereIndices, SphereIndexCount, 1, 0, 0, 1);
  if (arrow.shown) {
    DrawShape(i, ShaftVertices, ShaftVertexCount, ShaftIndices, ShaftIndexCount, 0, 1, 0, 1);
    DrawShape(i, HeadVertices, HeadVertexCount, HeadIndices, HeadIndexCount, 1, 1, 0, 1);
  }
  // at() raises for an index beyond the vector, and Draw_Qubit's catch handles that like any other
  // drawing error.
  EndFrameAndBlit(i, *Picture1_.at(i));
}

void sQubit::closeEvent(QCloseEvent* event) {
  if (Core().RunActive != kFalse) {
    event->ignore();
    return;
  }
  // With closed_ set, QubitView returns nullptr at once, before WA_DeleteOnClose deletes the
  // window.
  closed_ = true;
  event->accept();
}

void sQubit::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The pictures are redrawn whenever this window gains activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    Draw_Qubit();
}

}  // namespace tarsel
