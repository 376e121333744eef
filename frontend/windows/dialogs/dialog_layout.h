// Small helpers the dialogs share: controls placed in twips, named by their
// control names, with accessible names.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include "twips.h"

namespace tarsel {

// Places `widget` at Left, Top, Width, Height twips, names it and gives it an
// accessible name; returns it.
template <typename W>
W* Place(W* widget, const char* name, const QString& accessible, twips::Geometry at) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleName(accessible);
  twips::SetGeometry(*widget, at);
  return widget;
}

// A fixed dialog of inner size `width` x `height` twips without minimise and
// maximise buttons.
void MakeFixedDialog(QWidget& dialog, int width, int height);

// Puts the dialog's window, frame included, in the middle of the screen it
// will show on, whatever window opens it.
void CentreOnScreen(QWidget& dialog);

// The pair Command1(0) "&OK" (default) and Command1(1) "&Cancel".
struct OkCancel {
  QPushButton* ok;
  QPushButton* cancel;
};
OkCancel AddOkCancel(QWidget& dialog, twips::Geometry ok, twips::Geometry cancel);

}  // namespace tarsel
