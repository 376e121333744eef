// SetQubits: the number of qubits of the open set, 2 to 32.
#pragma once

#include <QComboBox>
#include <QDialog>

namespace tarsel {

class SetQubits : public QDialog {
  Q_OBJECT

 public:
  explicit SetQubits(QWidget* parent = nullptr);

  QComboBox* Combo1() const { return combo_; }
  // Selects the current count, as every activation does.
  void ShowCurrentCount();
  void ClickOk();
  void ClickCancel();

  // Shows the dialog modally; OK applies the chosen count.
  void Choose();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QComboBox* combo_;
};

}  // namespace tarsel
