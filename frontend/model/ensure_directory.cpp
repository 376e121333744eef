/*
 * Creates each missing directory level of a path, asking the user first for each one.
 */
#include "ensure_directory.h"

#include "modal_driver.h"
#include "program_messages.h"
#include "winfs.h"

namespace tarsel {
namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

}  // namespace

bool EnsureDirectory(const std::string& path) {
  bool first_level = true;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!IsSeparator(path[i]))
      continue;
    // Each level is the prefix before a separator: for /a/b/ the levels checked are /a and then
    // /a/b.
    const std::string level = path.substr(0, i);
    if (first_level) {  // the root ("" here, the drive on Windows)
      first_level = false;
      continue;
    }
    if (fs::DirectoryExists(level))
      continue;
    if (MsgBox(messages::kCreateDirectory, MsgButtons::YesNo, MsgIcon::Information) !=
        MsgResult::Yes)
      return false;
    fs::CreateDirectory(level);
  }
  return true;
}

}  // namespace tarsel
