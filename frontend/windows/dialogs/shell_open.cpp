#include "dialogs/shell_open.h"

#include <map>

#include "modal_driver.h"
#include "win32.h"
#include "winfs.h"

namespace tarsel {

// The launcher's result codes and their messages. Codes that name a system
// version or mode that does not exist here say plainly what went wrong.
std::string ShellOpenMessage(int result) {
  static const std::map<int, std::string> messages = {
      {0, "Insufficent system memory or corrupt program file"},
      {3, "Invalid path"},
      {5, "Sharing or Protection Error"},
      {6, "Seperate data segments are required for each task"},
      {8, "Insufficient memory to run the program"},
      {10, "The file's application was made for another version of the system"},
      {11, "Invalid program file"},
      {12, "Program file requires a different operating system"},
      {13, "The file's application cannot be started"},
      {14, "Unknown program file type"},
      {15, "The file's application cannot be started"},
      {16, "Invalid use of data segments when loading a second instance of a program"},
      {19, "Attempt to run a compressed program file"},
      {20, "Invalid dynamic link library"},
      {21, "The file's application needs libraries that are not installed"},
      // The desktop found no viewer for the document: said rather than
      // passed over, so that Help never fails without a word.
      {31, "No application is associated with the specified file for this operation"},
  };
  const auto found = messages.find(result);
  return found != messages.end() ? found->second : std::string();
}

void ShellOpen(const std::string& file, const std::string& /*params*/, const std::string& /*dir*/) {
  if (!fs::FileExists(file)) {
    MsgBox("File not found", MsgButtons::OkOnly, MsgIcon::Critical);
    return;
  }
  // The document is named, so that it can still be opened by hand (on a
  // machine without a viewer, say).
  const std::string message = ShellOpenMessage(win32::ShellOpenDocument(file));
  if (!message.empty())
    MsgBox(message + "\r\r" + file, MsgButtons::OkOnly, MsgIcon::Critical);
}

}  // namespace tarsel
