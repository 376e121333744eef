/*
 * Carries out the modal driver's requests with Qt: message boxes, non-native file dialogs and
 * plain dialog execution. The request's enums, filter string and flags are translated into Qt's
 * terms by QtIcon, QtButtons, QtNameFilters and the flag checks in ShowFileDialog. The box's
 * answer is translated back by FromQt.
 */
#include "qt_modal_driver.h"

#include <QApplication>

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace tarsel {
namespace {

// Exclamation maps to Qt's Warning; None and any value not listed give no icon.
QMessageBox::Icon QtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::OkOnly:
      break;
  }
  return QMessageBox::Ok;
}

// A button value outside the four known ones is read by the box's layout: Ok for OkOnly, No for
// YesNo, and Cancel for OkCancel and YesNoCancel.
MsgResult FromQt(int button, MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return MsgResult::Ok;
    case QMessageBox::Yes:
      return MsgResult::Yes;
    case QMessageBox::No:
      return MsgResult::No;
    case QMessageBox::Cancel:
      return MsgResult::Cancel;
    default:
      // Closed by Escape or the close box: the box's way of saying no.
      if (buttons == MsgButtons::OkOnly)
        return MsgResult::Ok;
      return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
  }
}

}  // namespace

void UseQtModalDriver() {
  // A static instance keeps the pointer handed over valid for the rest of the process.
  static QtModalDriver qt_driver;
  SetDefaultModalDriver(&qt_driver);
}

QString MessageText(const std::string& prompt) {
  QString text = QString::fromStdString(prompt);
  // CR LF is replaced first so that it becomes one break; replacing lone CRs first would turn it
  // into two. Example: "a\r\nb\rc" gives "a\nb\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QChar('|'));
  QStringList filters;
  // The string alternates description and patterns, so pairs are read at i and i + 1; a trailing
  // description without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QChar(';'), Qt::SkipEmptyParts)) {
      patterns << pattern;
      if (pattern.toLower() != pattern)
        patterns << pattern.toLower();
    }
    QString description = parts[i];
    // A description that already lists its patterns in brackets loses them, because the Qt filter
    // appends its own list: "Desc (*.TSP)" with "*.TSP" becomes "Desc (*.TSP *.tsp)".
    const qsizetype bracket = description.indexOf(QChar('('));
    if (bracket >= 0)
      description = description.left(bracket).trimmed();
    filters << description + QStringLiteral(" (") + patterns.join(QChar(' ')) + QChar(')');
  }
  return filters.join(QStringLiteral(";;"));
}

MsgResult QtModalDriver::ShowMessage(const MessageRequest& request) {
  QMessageBox box(QtIcon(request.icon), QString::fromStdString(request.title),
                  MessageText(request.prompt), QtButtons(request.buttons));
  // Plain text keeps the prompt from being read as rich text.
  box.setTextFormat(Qt::PlainText);
  return FromQt(box.exec(), request.buttons);
}

std::string QtModalDriver::ShowFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(nullptr, QString::fromStdString(request.title),
                     QString::fromStdString(request.init_dir));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilter(QtNameFilters(request.filter));
  if (request.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt asks before overwriting only when the request's overwrite-prompt flag is set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & kOfnOverwritePrompt) == 0);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((request.flags & kOfnFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
  }
  if (!request.file_name.empty())
    dialog.selectFile(QString::fromStdString(request.file_name));
  // A cancelled dialog, or one with no selection, gives an empty name.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return "";
  return dialog.selectedFiles().first().toStdString();
}

void QtModalDriver::ShowModalDialog(QDialog& dialog, const std::string& /*name*/) {
  dialog.exec();
}

void QtModalDriver::Beep() {
  QApplication::beep();
}

}  // namespace tarsel
