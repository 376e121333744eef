// frmAbout: the About box with the program's title and version, and the
// System Info button.
#pragma once

#include <QDialog>
#include <QLabel>
#include <string>

#include "events.h"
#include "win32.h"

namespace tarsel {

// "Version " & major.minor.revision of the program's own version.
QString VersionText();

class FrmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit FrmAbout(QWidget* parent = nullptr);
  ~FrmAbout() override;

  QLabel* LblVersion() const { return version_; }
  // Starts the system-information tool, or says it is unavailable.
  void StartSysInfo();
  // Reads a registry value into `key_val` ("" when the key or value is
  // missing); false when it could not be read.
  static bool GetKeyValue(win32::RegistryRoot key_root, const std::string& key_name,
                          const std::string& sub_key_ref, std::string& key_val);

 private:
  QLabel* version_;
  MousePointer saved_pointer_;
};

// Shows a fresh About box modally.
void ShowAbout(QWidget* parent);

}  // namespace tarsel
