/*
 * Implements Windows-shaped calls on Qt. Placement maps to a QMdiSubWindow's minimised, maximised
 * or normal state; topmost maps to a window flag; and document opening goes through a replaceable
 * opener. The version and registry queries report nothing found.
 */
#include "win32.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QUrl>
#include <utility>

namespace tarsel::win32 {
namespace {

// A function-local static is built on first use, and SetDocumentOpener replaces this same object.
DocumentOpener& Opener() {
  static DocumentOpener opener = [](const std::string& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
  };
  return opener;
}

}  // namespace

int WindowsMajorVersion() {
  return 0;
}

bool GetWindowPlacement(const QMdiSubWindow* window, WindowPlacement* placement) {
  if (window == nullptr)
    return false;
  placement->flags = 0;
  placement->showCmd = window->isMinimized()   ? kSwShowMinimized
                       : window->isMaximized() ? kSwShowMaximized
                                               : kSwShowNormal;
  // The minimised position is reported only for a minimised window; otherwise it is -1.
  placement->ptMinPositionX = window->isMinimized() ? window->x() : -1;
  placement->ptMinPositionY = window->isMinimized() ? window->y() : -1;
  placement->ptMaxPositionX = -1;
  placement->ptMaxPositionY = -1;
  // While the window is minimised or maximised, normalGeometry gives the rectangle it would
  // restore to.
  const QRect normal = window->isMinimized() || window->isMaximized() ? window->normalGeometry()
                                                                      : window->geometry();
  placement->rcNormalLeft = normal.left();
  placement->rcNormalTop = normal.top();
  // Right and bottom are left + width and top + height: left 10 and width 100 give right 110.
  placement->rcNormalRight = normal.left() + normal.width();
  placement->rcNormalBottom = normal.top() + normal.height();
  return true;
}

bool SetWindowPlacement(QMdiSubWindow* window, const WindowPlacement& placement) {
  if (window == nullptr)
    return false;
  switch (placement.showCmd) {
    case kSwShowMinimized:
      // An already minimised window is not minimised again.
      if (!window->isMinimized())
        window->showMinimized();
      if ((placement.flags & kWpfSetMinPosition) != 0) {
        // The move comes after minimising, so the minimised child lands at the given point.
        window->move(placement.ptMinPositionX, placement.ptMinPositionY);
      }
      break;
    case kSwShowMaximized:
      window->showMaximized();
      break;
    // Any other showCmd, normal or unknown, restores the window to normal.
    default:
      window->showNormal();
      break;
  }
  return true;
}

void SetTopmost(QWidget* window, bool topmost) {
  if (window == nullptr)
    return;
  const bool visible = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (visible)
    window->show();  // changing the flags hides a shown window
}

int ShellOpenDocument(const std::string& file) {
  // A missing file returns 2 without calling the opener.
  if (!QFileInfo::exists(QString::fromStdString(file)))
    return 2;
  return Opener()(file) ? 42 : 31;
}

void SetDocumentOpener(DocumentOpener opener) {
  // This assigns through the reference, so every later ShellOpenDocument call uses the new opener.
  Opener() = std::move(opener);
}

bool QueryRegistryValue(RegistryRoot /*root*/, const std::string& /*key*/,
                        const std::string& /*value_name*/, std::string* value) {
  value->clear();
  return false;
}

}  // namespace tarsel::win32
