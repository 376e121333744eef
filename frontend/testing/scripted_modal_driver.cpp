/*
 * Queues the boxes a test expects, in order, and answers each box the code under test shows from
 * the front of that queue. Construction installs the driver through SetModalDriver and keeps the
 * driver it replaces; destruction puts that driver back and fails the test once for each step left
 * over. Every Show call goes through Next, which fails on an empty queue or on a step of another
 * kind; the call then answers as a cancelled or least-changing box. A matched message is compared
 * by prompt, icon, buttons and title, each turned into readable text for the failure output.
 */
#include "scripted_modal_driver.h"

#include <gtest/gtest.h>

#include <utility>

namespace tarsel::testing {
namespace {

// These names exist only for failure output; a value outside the listed cases falls through to
// "none", as unlisted buttons fall through to "OK".
const char* IconName(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical:
      return "critical";
    case MsgIcon::Exclamation:
      return "exclamation";
    case MsgIcon::Information:
      return "information";
    case MsgIcon::None:
      break;
  }
  return "none";
}

const char* ButtonsName(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OkCancel:
      return "OK/Cancel";
    case MsgButtons::YesNoCancel:
      return "Yes/No/Cancel";
    case MsgButtons::YesNo:
      return "Yes/No";
    case MsgButtons::OkOnly:
      break;
  }
  return "OK";
}

// What an unexpected box answers: the answer that changes least.
MsgResult SafestAnswer(MsgButtons buttons) {
  // OkOnly gives Ok, YesNo gives No, and OkCancel or YesNoCancel give Cancel.
  switch (buttons) {
    case MsgButtons::OkOnly:
      return MsgResult::Ok;
    case MsgButtons::YesNo:
      return MsgResult::No;
    default:
      return MsgResult::Cancel;
  }
}

}  // namespace

// Only CR and LF are escaped: "a\r\nb" becomes a, backslash, r, backslash, n, b, so a difference
// in line endings is visible in the failure text.
std::string Printable(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

ScriptedModalDriver::ScriptedModalDriver() : previous_(SetModalDriver(this)) {}

ScriptedModalDriver::~ScriptedModalDriver() {
  // The previous driver goes back first; each step still queued then counts as a separate failure.
  SetModalDriver(previous_);
  for (const Step& step : script_) {
    switch (step.kind) {
      case Kind::Message:
        ADD_FAILURE() << "expected message never shown: \"" << Printable(step.message.prompt)
                      << "\"";
        break;
      case Kind::FileDialog:
        ADD_FAILURE() << "expected file dialog never shown: \"" << step.title << "\"";
        break;
      case Kind::Dialog:
        ADD_FAILURE() << "expected dialog never shown: " << step.dialog_name;
        break;
    }
  }
}

ScriptedModalDriver& ScriptedModalDriver::ExpectMessage(const std::string& prompt, MsgIcon icon,
                                                        MsgButtons buttons, MsgResult answer,
                                                        const std::string& title) {
  Step step;
  step.kind = Kind::Message;
  step.message = MessageRequest{prompt, buttons, icon, title};
  step.answer = answer;
  script_.push_back(std::move(step));
  return *this;
}

ScriptedModalDriver& ScriptedModalDriver::ExpectFileDialog(bool save, const std::string& title,
                                                           const std::string& answer) {
  Step step;
  step.kind = Kind::FileDialog;
  step.save = save;
  step.title = title;
  step.file_answer = answer;
  script_.push_back(std::move(step));
  return *this;
}

ScriptedModalDriver& ScriptedModalDriver::ExpectDialog(const std::string& name,
                                                       std::function<void(QDialog&)> act) {
  Step step;
  step.kind = Kind::Dialog;
  step.dialog_name = name;
  step.act = std::move(act);
  script_.push_back(std::move(step));
  return *this;
}

bool ScriptedModalDriver::Next(Kind kind, const std::string& what, Step* step) {
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << what;
    return false;
  }
  if (script_.front().kind != kind) {
    ADD_FAILURE() << "unexpected " << what << " (the script expects another kind of box next)";
    return false;
  }
  *step = std::move(script_.front());
  script_.pop_front();
  return true;
}

MsgResult ScriptedModalDriver::ShowMessage(const MessageRequest& request) {
  const std::string what = std::string("message \"") + Printable(request.prompt) + "\" (" +
                           IconName(request.icon) + ", " + ButtonsName(request.buttons) +
                           ", title \"" + request.title + "\")";
  Step step;
  // An unexpected message still returns a usable answer, so the code under test can go on.
  if (!Next(Kind::Message, what, &step))
    return SafestAnswer(request.buttons);
  EXPECT_EQ(Printable(step.message.prompt), Printable(request.prompt)) << "message text";
  EXPECT_STREQ(IconName(step.message.icon), IconName(request.icon)) << "icon of " << what;
  EXPECT_STREQ(ButtonsName(step.message.buttons), ButtonsName(request.buttons))
      << "buttons of " << what;
  EXPECT_EQ(step.message.title, request.title) << "title of " << what;
  return step.answer;
}

std::string ScriptedModalDriver::ShowFileDialog(const FileDialogRequest& request) {
  // The request is recorded before the script is checked, so FileDialogs also lists dialogs the
  // script did not expect.
  file_dialogs_.push_back(request);
  const std::string what =
      std::string(request.save ? "Save" : "Open") + " file dialog \"" + request.title + "\"";
  Step step;
  if (!Next(Kind::FileDialog, what, &step))
    return "";
  EXPECT_EQ(step.save, request.save) << what;
  EXPECT_EQ(step.title, request.title) << what;
  return step.file_answer;
}

void ScriptedModalDriver::ShowModalDialog(QDialog& dialog, const std::string& name) {
  Step step;
  if (!Next(Kind::Dialog, "dialog " + name, &step))
    return;
  EXPECT_EQ(step.dialog_name, name);
  // Without `act` the dialog returns untouched; an unexpected dialog is likewise never acted on.
  if (step.act)
    step.act(dialog);
}

}  // namespace tarsel::testing
