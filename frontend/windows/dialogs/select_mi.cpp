/*
 * Lists the set directories under the data root's MI folder and stores the chosen set's path in
 * Core().MISetDir. FillList runs before each showing. OK takes the selection; Cancel, Escape and
 * closing take it only when no set has been chosen yet, so a first run still ends with a set when
 * one is highlighted.
 */
#include "dialogs/select_mi.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>

#include "dialogs/dialog_layout.h"
#include "modal_driver.h"
#include "paths.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel {
namespace {
constexpr int kEntryHeight = 300;
}

SelectMI::SelectMI(QWidget* parent) : QDialog(parent), images_(SetFolderPictures()) {
  setObjectName(QStringLiteral("SelectMI"));
  setWindowTitle(QStringLiteral("SelectMI"));
  MakeFixedDialog(*this, 2730, 7425);
  const QString prompt = QStringLiteral("Select micro instruction set");
  Place(new QLabel(prompt, this), "Label1", prompt, {60, 60, 2595, 255});
  list_ = Place(new ListView(this), "ListView1", QStringLiteral("MI sets"), {0, 300, 2715, 6555});
  list_->SetImageList(&images_);
  list_->setHeaderHidden(false);
  list_->SetColumnHeaderText(QStringLiteral("MI sets"));
  // The column keeps the width the fill gives it.
  list_->header()->setStretchLastSection(false);
  list_->setDragEnabled(false);
  const OkCancel buttons = AddOkCancel(*this, {60, 6960, 1275, 375}, {1380, 6960, 1275, 375});
  connect(buttons.ok, &QPushButton::clicked, this, &SelectMI::ClickOk);
  connect(buttons.cancel, &QPushButton::clicked, this, &SelectMI::ClickCancel);
  connect(list_, &ListView::DblClick, this, &SelectMI::ClickOk);
}

void SelectMI::FillList() {
  list_->Clear();
  const std::string sets = Core().DataRoot + "MI" + PathSep;
  // Filling also changes the process's current directory to the sets folder.
  fs::SetCurrentDirectory(sets);
  for (const std::string& name : fs::ListDirectories(sets, fs::Names::kShowable))
    list_->Add(0, QString(), QString::fromStdString(name), 1, 1);
  const int list_height = twips::GeometryOf(*list_).height;
  // The column width is the list width minus 375 twips when all entries fit at 300 twips each,
  // else minus 625. With the constructed height of 6555 and width of 2715, 21 entries (6300) give
  // 2340, and 22 entries (6600) give 2090.
  list_->SetColumnWidthTwips(twips::GeometryOf(*list_).width -
                             (list_height > list_->Count() * kEntryHeight ? 375 : 625));
  if (list_->Count() > 0)
    list_->SetSelectedIndex(1);
}

// MISetDir names the selected set; with none selected it stays as it is.
void SelectMI::TakeSelection() {
  const int index = list_->SelectedIndex();
  if (index > 0)
    Core().MISetDir = Core().DataRoot + "MI" + PathSep + list_->Text(index).toStdString();
}

void SelectMI::ClickOk() {
  TakeSelection();
  hide();
  done(Accepted);
}

void SelectMI::ClickCancel() {
  // Cancel keeps an earlier choice; only when no set has been chosen does it take the highlighted
  // one.
  if (Core().MISetDir.empty())
    TakeSelection();
  hide();
  done(Rejected);
}

void SelectMI::Choose() {
  FillList();  // as its activation does
  // showEvent fills the list again when the dialog is actually shown.
  ShowModal(*this, "SelectMI");
}

void SelectMI::showEvent(QShowEvent* event) {
  FillList();
  QDialog::showEvent(event);
}

void SelectMI::closeEvent(QCloseEvent* event) {
  if (Core().MISetDir.empty())
    TakeSelection();
  QDialog::closeEvent(event);
}

void SelectMI::reject() {
  ClickCancel();
}

}  // namespace tarsel
