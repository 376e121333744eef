/*
 * Keeps the application's pointer as one recorded state and mirrors it onto Qt's override-cursor
 * stack. DoEvents runs pending events only once a Qt application exists.
 */
#include "events.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace tarsel {
namespace {
MousePointer current_pointer = MousePointer::Default;
bool override_active = false;  // our hourglass is on Qt's override stack
}  // namespace

void DoEvents() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::processEvents();
}

void SetMousePointer(MousePointer pointer) {
  // The early return for an unchanged pointer means repeated Hourglass calls push at most one wait
  // cursor, and Default pops only the one this code pushed.
  if (pointer == current_pointer)
    return;
  current_pointer = pointer;
  if (pointer == MousePointer::Hourglass) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
      return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    override_active = true;
  } else if (override_active) {
    QGuiApplication::restoreOverrideCursor();
    override_active = false;
  }
}

MousePointer GetMousePointer() {
  return current_pointer;
}

}  // namespace tarsel
