// SelectMI: chooses the micro-instruction set to work with. OK (or a double
// click) sets MISetDir to DataRoot & "MI/" & the chosen set; Cancel does the
// same only while no set is open yet.
#pragma once

#include <QDialog>

#include "image_list.h"
#include "list_view.h"

namespace tarsel {

class SelectMI : public QDialog {
  Q_OBJECT

 public:
  explicit SelectMI(QWidget* parent = nullptr);

  ListView* ListView1() const { return list_; }
  // Lists the sets afresh, as every activation does.
  void FillList();
  void ClickOk();
  void ClickCancel();

  // Shows the dialog modally.
  void Choose();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void TakeSelection();

  ImageList images_;
  ListView* list_;
};

}  // namespace tarsel
