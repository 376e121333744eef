/*
 * Offers qubit counts in a combo box whose entry index is the count minus kFirstCount, so entry 0
 * is 2 qubits. Choose and every show select the entry for Core().QubitCount. OK closes the dialog,
 * then applies the chosen count through ChangeQubitCount. Cancel only closes it.
 */
#include "dialogs/set_qubits.h"

#include <QLabel>
#include <algorithm>

#include "dialogs/dialog_layout.h"
#include "mi_sets.h"
#include "modal_driver.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {
constexpr int kFirstCount = 2;
}

SetQubits::SetQubits(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SetQubits"));
  setWindowTitle(QStringLiteral("Set number of qubits"));
  MakeFixedDialog(*this, 2940, 1170);
  Place(new QLabel(QStringLiteral("Qubits:"), this), "Label1", QStringLiteral("Qubits:"),
        {180, 240, 795, 255});
  combo_ = Place(new QComboBox(this), "Combo1", QStringLiteral("Qubits"), {1200, 180, 1515, 315});
  for (int n = kFirstCount; n <= kMaxQubits; ++n)
    combo_->addItem(QString::number(n));
  const OkCancel buttons = AddOkCancel(*this, {540, 660, 1035, 375}, {1680, 660, 1035, 375});
  connect(buttons.ok, &QPushButton::clicked, this, &SetQubits::ClickOk);
  connect(buttons.cancel, &QPushButton::clicked, this, &SetQubits::ClickCancel);
}

// A count outside 2 .. 32 shows the nearest entry.
void SetQubits::ShowCurrentCount() {
  // With QubitCount 5, the entry is 5 - 2 = 3, the fourth item, "5".
  const int entry = std::clamp(Core().QubitCount - kFirstCount, 0, combo_->count() - 1);
  combo_->setCurrentIndex(entry);
}

void SetQubits::ClickOk() {
  hide();
  done(Accepted);
  // The count is applied only after done() has ended the modal run, so whatever ChangeQubitCount
  // does happens with this dialog closed.
  ChangeQubitCount(combo_->currentIndex() + kFirstCount);
}

void SetQubits::ClickCancel() {
  hide();
  done(Rejected);
}

void SetQubits::Choose() {
  ShowCurrentCount();
  ShowModal(*this, "SetQubits");
}

void SetQubits::showEvent(QShowEvent* event) {
  // Reselecting on every show keeps the combo in step with a count changed since the dialog was
  // last open.
  ShowCurrentCount();
  QDialog::showEvent(event);
}

}  // namespace tarsel
