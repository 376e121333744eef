// The modal driver of the tests: every message box, file dialog and modal
// dialog must be the next one the script expects. The driver checks its text,
// icon, buttons and title, answers as scripted, and fails the test on any box
// the script does not expect (and on expectations left over at its end).
//
// Construct it in a test to install it; its destructor puts the previous
// driver back.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "modal_driver.h"

namespace tarsel::testing {

class ScriptedModalDriver : public ModalDriver {
 public:
  ScriptedModalDriver();
  ~ScriptedModalDriver() override;
  ScriptedModalDriver(const ScriptedModalDriver&) = delete;
  ScriptedModalDriver& operator=(const ScriptedModalDriver&) = delete;

  // The next box is this message; the user answers `answer`.
  ScriptedModalDriver& ExpectMessage(const std::string& prompt, MsgIcon icon, MsgButtons buttons,
                                     MsgResult answer, const std::string& title = kAppTitle);
  // The next box is a file dialog (Save when `save`) titled `title`; the user
  // chooses `answer` ("" cancels).
  ScriptedModalDriver& ExpectFileDialog(bool save, const std::string& title,
                                        const std::string& answer);
  // The next box is the modal dialog `name`; `act` plays the user's part on it
  // (set controls, click buttons) before it returns to its caller.
  ScriptedModalDriver& ExpectDialog(const std::string& name, std::function<void(QDialog&)> act);

  // Expectations not yet met.
  size_t Pending() const { return script_.size(); }
  // The file dialog requests seen so far (for checking init dir, flags...).
  const std::deque<FileDialogRequest>& FileDialogs() const { return file_dialogs_; }

  MsgResult ShowMessage(const MessageRequest& request) override;
  std::string ShowFileDialog(const FileDialogRequest& request) override;
  void ShowModalDialog(QDialog& dialog, const std::string& name) override;

 private:
  enum class Kind { Message, FileDialog, Dialog };
  struct Step {
    Kind kind = Kind::Message;
    MessageRequest message;
    MsgResult answer = MsgResult::Ok;
    bool save = false;
    std::string title;
    std::string file_answer;
    std::string dialog_name;
    std::function<void(QDialog&)> act;
  };
  // The next step when it is of `kind`; otherwise a test failure and nothing.
  bool Next(Kind kind, const std::string& what, Step* step);

  std::deque<Step> script_;
  std::deque<FileDialogRequest> file_dialogs_;
  ModalDriver* previous_;
};

// Text of a message as the scripts write it, for failure output: carriage
// returns shown as "\r".
std::string Printable(const std::string& text);

}  // namespace tarsel::testing
