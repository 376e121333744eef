/*
 * Routes every modal box of the front-end through one replaceable driver: MsgBox, ShowModal and
 * CommonDialog::Show all ask CurrentModalDriver, which gives the driver last installed or, while
 * none is installed, a process-wide Qt driver.
 */
#include "modal_driver.h"

#include "qt_modal_driver.h"

namespace tarsel {
namespace {
ModalDriver* installed = nullptr;
}

ModalDriver& CurrentModalDriver() {
  static QtModalDriver qt_driver;
  return installed != nullptr ? *installed : qt_driver;
}

// Returns the driver it replaces so a caller can put it back; installing nullptr falls back to the
// Qt driver.
ModalDriver* SetModalDriver(ModalDriver* driver) {
  ModalDriver* previous = installed;
  installed = driver;
  return previous;
}

MsgResult MsgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                 const std::string& title) {
  return CurrentModalDriver().ShowMessage(MessageRequest{prompt, buttons, icon, title});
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
  FileName = CurrentModalDriver().ShowFileDialog(request);
}

}  // namespace tarsel
