// The program window's layout: the list above, the qubit panel below, the
// list's one column fitted to its items.
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <algorithm>
#include <array>

#include "main0/main0.h"
#include "program/default_pg.h"
#include "tarsel_core.h"
#include "twips.h"

namespace tarsel {
namespace {

bool IsMinimisedOrMaximised(const QWidget& window) {
  return window.isMinimized() || window.isMaximized();
}

}  // namespace

QMdiSubWindow* DefaultPG::HostFrame() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

bool DefaultPG::event(QEvent* event) {
  // The sub-window's own resizes and state changes are what the window
  // follows: a minimise never resizes the window inside it, and a resize
  // made while the sub-window is being shown may never reach it.
  if (event->type() == QEvent::ParentChange) {
    if (QMdiSubWindow* frame = HostFrame())
      frame->installEventFilter(this);
  }
  return QWidget::event(event);
}

bool DefaultPG::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HostFrame()) {
    if (event->type() == QEvent::Resize)
      FollowSize();
    else if (event->type() == QEvent::WindowStateChange)
      // The workspace lines up its minimised windows itself once the state
      // has changed; the arrangement comes after it.
      QMetaObject::invokeMethod(this, &DefaultPG::FollowSize, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void DefaultPG::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (HostFrame() == nullptr)
    FollowSize();
}

void DefaultPG::FollowSize() {
  const QWidget* frame = HostFrame();
  const QWidget& outer = frame != nullptr ? *frame : static_cast<const QWidget&>(*this);
  const bool normal = !IsMinimisedOrMaximised(outer);
  // Arranging the windows resizes this one again: lay out, but do not arrange
  // a second time from inside the arrangement.
  if (arranging_) {
    if (normal)
      LayOut();
    return;
  }
  arranging_ = true;
  if (normal)
    LayOut();
  ArrangeProgramWindows();
  arranging_ = false;
}

void DefaultPG::LayOut() {
  const int p = Slot();
  const int list_width = kProgramWindowWidth - 130;
  twips::SetGeometry(*list_,
                     {0, kProgramToolbarHeight, list_width, twips::GeometryOf(*list_).height});
  if (p <= 0 || panel_->Qubit(1)->isHidden())
    SetListHeight(LayoutHeight() - 825);
  else
    SetListHeight(panel_->Relayout(Measures(), Core().ProgramQubits(p)));
  FitColumn();
}

int DefaultPG::LayoutHeight() const {
  return twips::ToTwips(height()) + kProgramFrameHeight;
}

PanelMeasures DefaultPG::Measures() const {
  return {LayoutHeight(), ScaleWidth(), WindowsBorderAllowance()};
}

void DefaultPG::SetListHeight(int twips_height) {
  // Four rows of pictures in a low window leave no room for the list.
  const QRect now = list_->geometry();
  list_->setGeometry(now.x(), now.y(), now.width(), std::max(0, twips::ToPixels(twips_height)));
}

void DefaultPG::FitColumn() {
  const twips::Geometry list = twips::GeometryOf(*list_);
  // Room for the scroll bar once the items no longer fit.
  const bool scrolls = list_->Count() > list.height / static_cast<double>(kProgramRowHeight);
  list_->SetColumnWidthTwips(list.width - (scrolls ? 625 : 375));
}

void DefaultPG::DrawQubits() {
  const int p = Slot();
  if (p < 1 || p > kProgramSlots)
    return;
  const TarselCore& core = Core();
  const int n = std::clamp<int>(core.ProgramQubits(p), 0, kPanelQubits);
  std::array<QubitValues, kPanelQubits> values{};
  for (int q = 1; q <= n; ++q)
    values[static_cast<size_t>(q - 1)] = {core.QubitX(p, q), core.QubitY(p, q), core.QubitZ(p, q)};
  SetListHeight(panel_->Draw(Measures(), n, values.data()));
}

}  // namespace tarsel
