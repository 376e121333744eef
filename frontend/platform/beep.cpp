/*
 * Beeps only when the application object is a QApplication; otherwise does nothing.
 */
#include "beep.h"

#include <QApplication>

namespace tarsel {

void Beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    QApplication::beep();
}

}  // namespace tarsel
