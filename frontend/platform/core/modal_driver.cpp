/*
 * Keeps two unowned driver pointers, an installed one and a default, and sends every message box,
 * beep, modal dialog and file dialog to the installed one when set, else to the default.
 */
#include "modal_driver.h"

#include <cstdio>
#include <cstdlib>

namespace tarsel {
namespace {
ModalDriver* installed = nullptr;
ModalDriver* default_driver = nullptr;
}  // namespace

ModalDriver& CurrentModalDriver() {
  if (installed != nullptr)
    return *installed;
  if (default_driver == nullptr) {
    std::fputs("tarsel: a message box was asked for before any modal driver was set\n", stderr);
    std::abort();
  }
  return *default_driver;
}

// Returns nullptr when the default was in use, so passing the result back restores the earlier
// state.
ModalDriver* SetModalDriver(ModalDriver* driver) {
  ModalDriver* previous = installed;
  installed = driver;
  return previous;
}

ModalDriver* SetDefaultModalDriver(ModalDriver* driver) {
  ModalDriver* previous = default_driver;
  default_driver = driver;
  return previous;
}

MsgResult MsgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                 const std::string& title) {
  return CurrentModalDriver().ShowMessage(MessageRequest{prompt, buttons, icon, title});
}

void Beep() {
  CurrentModalDriver().Beep();
}

void ShowModal(QDialog& dialog, const std::string& name) {
  CurrentModalDriver().ShowModalDialog(dialog, name);
}

void CommonDialog::Show(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.title = DialogTitle;
  request.init_dir = InitDir;
  request.file_name = FileName;
  request.filter = Filter;
  request.flags = Flags;
  // The answer replaces FileName, so a cancel leaves it empty instead of keeping the name passed
  // in.
  FileName = CurrentModalDriver().ShowFileDialog(request);
}

}  // namespace tarsel
