/*
 * Asks for the name of a new set. Ask sets the caption, clears the field and shows the dialog
 * modally, then returns whatever the field holds. OK accepts only a legal name; Cancel, Escape and
 * the close box all clear the field, so a cancelled dialog yields "".
 */
#include "dialogs/get_dir_name.h"

#include <QCloseEvent>
#include <QLabel>

#include "dialogs/dialog_layout.h"
#include "modal_driver.h"

namespace tarsel {

// Rejects any listed character or any control character; an empty name passes, since the loop
// never runs.
bool IsLegalDirName(const QString& name) {
  static const QString refused = QStringLiteral("\\:./*?><$';\u00a3[{}#@\u00ac\u00a6`");
  for (QChar c : name) {
    // Control characters as well: no directory name should hold one.
    if (refused.contains(c) || c.category() == QChar::Other_Control)
      return false;
  }
  return true;
}

GetDirName::GetDirName(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GetDirName"));
  setWindowTitle(QStringLiteral("Copy MI set"));
  MakeFixedDialog(*this, 2565, 1470);
  const QString prompt = QStringLiteral("Specify name of the new MI set");
  Place(new QLabel(prompt, this), "Label2", prompt, {120, 120, 2415, 255});
  text1_ = Place(new QLineEdit(this), "Text1", prompt, {120, 480, 2295, 315});
  const OkCancel buttons = AddOkCancel(*this, {120, 960, 1095, 375}, {1320, 960, 1095, 375});
  connect(buttons.ok, &QPushButton::clicked, this, &GetDirName::ClickOk);
  connect(buttons.cancel, &QPushButton::clicked, this, &GetDirName::ClickCancel);
}

void GetDirName::ClickOk() {
  if (!IsLegalDirName(text1_->text())) {
    // The dialog stays open with the name as typed, so the user can correct it.
    MsgBox("Illegal directory name", MsgButtons::OkOnly, MsgIcon::Critical);
    return;
  }
  hide();
  done(Accepted);
}

void GetDirName::ClickCancel() {
  text1_->clear();
  hide();
  done(Rejected);
}

std::string GetDirName::Ask(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
  text1_->clear();  // as its activation does
  ShowModal(*this, "GetDirName");
  return text1_->text().toStdString();
}

void GetDirName::showEvent(QShowEvent* event) {
  text1_->clear();
  text1_->setFocus();
  QDialog::showEvent(event);
}

void GetDirName::closeEvent(QCloseEvent* event) {
  text1_->clear();
  // The field is cleared even when the close is refused, so closing never yields a name; without
  // AllowClose the dialog stays open.
  if (closing_allowed_) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
}

// Escape is the Cancel button's way out.
void GetDirName::reject() {
  ClickCancel();
}

}  // namespace tarsel
