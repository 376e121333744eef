// Small stand-ins for the Windows system calls the front-end makes, each
// keeping the contract its callers rely on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QMdiSubWindow;
class QWidget;

namespace tarsel::win32 {

// GetVersionExA: the major version of the system. This is not Windows, so it
// is 0 and no Windows-version allowance applies.
int WindowsMajorVersion();

// WINDOWPLACEMENT: all fields 32-bit; positions in pixels of the MDI area.
struct WindowPlacement {
  int32_t length = 0;
  int32_t flags = 0;
  int32_t showCmd = 0;
  int32_t ptMinPositionX = 0, ptMinPositionY = 0;
  int32_t ptMaxPositionX = 0, ptMaxPositionY = 0;
  int32_t rcNormalLeft = 0, rcNormalTop = 0, rcNormalRight = 0, rcNormalBottom = 0;
};
constexpr int32_t kWpfSetMinPosition = 1;
constexpr int32_t kSwShowNormal = 1;
constexpr int32_t kSwShowMinimized = 2;
constexpr int32_t kSwShowMaximized = 3;

// Reads the state and geometry of an MDI child; false for a null window.
bool GetWindowPlacement(const QMdiSubWindow* window, WindowPlacement* placement);
// Applies showCmd and, for a minimised child with WPF_SETMINPOSITION, puts it
// at ptMinPosition; false for a null window.
bool SetWindowPlacement(QMdiSubWindow* window, const WindowPlacement& placement);

// Keeps a top-level window above the others (SetWindowPos with HWND_TOPMOST).
void SetTopmost(QWidget* window, bool topmost);

// ShellExecuteA(..., "Open", file, ...): opens a document with the viewer the
// desktop associates with it. Returns above 32 on success, else an error code
// (2 the file is missing, 31 nothing could open it).
int ShellOpenDocument(const std::string& file);
// Tests replace what opens the document (the default asks the desktop).
using DocumentOpener = std::function<bool(const std::string& file)>;
void SetDocumentOpener(DocumentOpener opener);

// Registry keys as the About box names them.
enum class RegistryRoot : uint32_t { LocalMachine = 0x80000002u };
// RegOpenKeyExA/RegQueryValueExA/RegCloseKey: there is no registry here, so
// no key is ever found; the value becomes "" and the result is false.
bool QueryRegistryValue(RegistryRoot root, const std::string& key, const std::string& value_name,
                        std::string* value);

}  // namespace tarsel::win32
