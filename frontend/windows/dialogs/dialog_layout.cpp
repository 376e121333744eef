#include "dialogs/dialog_layout.h"

#include <QScreen>

namespace tarsel {

void MakeFixedDialog(QWidget& dialog, int width, int height) {
  dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
  dialog.setFixedSize(twips::ToPixels(width), twips::ToPixels(height));
}

void CentreOnScreen(QWidget& dialog) {
  const QScreen* screen = dialog.screen();
  if (screen == nullptr)
    return;
  // The frame is known once the window has been shown; before that it
  // counts as none. A window's position is its frame's.
  QRect placed(QPoint(0, 0), dialog.frameGeometry().size());
  placed.moveCenter(screen->geometry().center());
  dialog.move(placed.topLeft());
}

OkCancel AddOkCancel(QWidget& dialog, twips::Geometry ok, twips::Geometry cancel) {
  auto* ok_button = Place(new QPushButton(QStringLiteral("&OK"), &dialog), "Command1_0",
                          QStringLiteral("OK"), ok);
  ok_button->setDefault(true);
  ok_button->setAutoDefault(true);
  auto* cancel_button = Place(new QPushButton(QStringLiteral("&Cancel"), &dialog), "Command1_1",
                              QStringLiteral("Cancel"), cancel);
  cancel_button->setAutoDefault(false);
  return {ok_button, cancel_button};
}

}  // namespace tarsel
