// GetDirName: asks for the name of a new micro-instruction set. The caller
// sets the caption, shows it modally and reads `Text1` ("" = cancelled).
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <string>

namespace tarsel {

// False when `name` holds a character a set directory's name may not hold.
bool IsLegalDirName(const QString& name);

class GetDirName : public QDialog {
  Q_OBJECT

 public:
  explicit GetDirName(QWidget* parent = nullptr);

  QLineEdit* Text1() const { return text1_; }
  void ClickOk();
  void ClickCancel();
  // Lets the close box close the dialog (only when the application ends).
  void AllowClose() { closing_allowed_ = true; }

  // Shows the dialog with `caption`; the name typed, "" when cancelled.
  std::string Ask(const std::string& caption);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QLineEdit* text1_;
  bool closing_allowed_ = false;
};

}  // namespace tarsel
