#include "main0/fixed_sub_window.h"

#include <QWindowStateChangeEvent>

namespace tarsel {

FixedSubWindow::FixedSubWindow(QWidget& widget)
    : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::MSWindowsFixedSizeDialogHint |
                                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(&widget);
}

void FixedSubWindow::changeEvent(QEvent* event) {
  // Without a maximise button the title bar and the system menu never
  // maximise the window, but the workspace does maximise a window activated
  // while the active one is maximised: the state it asks for is undone before
  // the window takes it on.
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (!change->isOverride() && isMaximized() &&
        !change->oldState().testFlag(Qt::WindowMaximized)) {
      overrideWindowState(change->oldState());
      return;
    }
  }
  QMdiSubWindow::changeEvent(event);
}

}  // namespace tarsel
