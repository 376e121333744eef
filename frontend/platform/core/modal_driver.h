// Modal interactions: message boxes, questions, file dialogs and the modal
// dialogs of the front-end all go through one replaceable driver.
//
// The application makes the Qt driver its default at start-up; tests install
// a scripted one that checks every box against the script and answers for the
// user, so no test waits on a modal window. This part knows no widget, so the
// data model can ask its questions without linking Qt Widgets.
#pragma once

#include <string>

class QDialog;

namespace tarsel {

enum class MsgIcon { None, Critical, Exclamation, Information };
enum class MsgButtons { OkOnly, OkCancel, YesNoCancel, YesNo };
enum class MsgResult { Ok, Cancel, Yes, No };

// The title of the front-end's message boxes.
inline constexpr const char* kAppTitle = "Tarsel";

struct MessageRequest {
  std::string prompt;  // lines joined with a carriage return alone
  MsgButtons buttons = MsgButtons::OkOnly;
  MsgIcon icon = MsgIcon::None;
  std::string title = kAppTitle;
};

// Flags of the file dialog that change what it does.
constexpr int kOfnOverwritePrompt = 0x2;
constexpr int kOfnHideReadOnly = 0x4;
constexpr int kOfnFileMustExist = 0x1000;

struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string init_dir;
  std::string file_name;
  std::string filter;  // "Description|pattern|Description|pattern"
  int flags = 0;
};

class ModalDriver {
 public:
  virtual ~ModalDriver() = default;
  virtual MsgResult ShowMessage(const MessageRequest& request) = 0;
  // The chosen file's full path, or "" when the user cancelled.
  virtual std::string ShowFileDialog(const FileDialogRequest& request) = 0;
  // Shows a modal dialog of the front-end until it hides itself; the caller
  // reads its controls afterwards. `name` is the dialog's form name.
  virtual void ShowModalDialog(QDialog& dialog, const std::string& name) = 0;
  // The system beep of a refused key, drop or command.
  virtual void Beep() {}
};

// The driver in use: the installed one, else the default. Without either the
// process ends with a message on stderr: a question nobody can answer must not
// pass for an answer.
ModalDriver& CurrentModalDriver();
// Installs `driver` (nullptr puts the default back); returns the previous one
// (nullptr when that was the default).
ModalDriver* SetModalDriver(ModalDriver* driver);
// The application's own driver (tarselgui: the Qt driver, see
// UseQtModalDriver), used whenever no other is installed; returns the previous
// default.
ModalDriver* SetDefaultModalDriver(ModalDriver* driver);

// A message box; the title is "Tarsel" unless given.
MsgResult MsgBox(const std::string& prompt, MsgButtons buttons = MsgButtons::OkOnly,
                 MsgIcon icon = MsgIcon::None, const std::string& title = kAppTitle);

// The beep, through the driver.
void Beep();

// Shows a modal dialog through the driver.
void ShowModal(QDialog& dialog, const std::string& name);

// The common file dialog: set its properties, call ShowOpen or ShowSave, then
// read FileName; an empty FileName afterwards means the user cancelled.
class CommonDialog {
 public:
  std::string DialogTitle;
  std::string FileName;
  int Flags = 0;
  std::string InitDir;
  std::string Filter;

  void ShowOpen() { Show(false); }
  void ShowSave() { Show(true); }

 private:
  void Show(bool save);
};

}  // namespace tarsel
