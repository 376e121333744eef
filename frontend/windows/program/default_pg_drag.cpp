// Drag and drop on the program list: items come from the micro-instruction
// list `Micro` or move within this list. A dropped item lands right after the
// item under the pointer, below the last item when there is none.
#include "mi_messages.h"
#include "modal_driver.h"
#include "program/default_pg.h"
#include "program/program_window_messages.h"
#include "program/program_windows.h"
#include "program_files.h"
#include "step_names.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

// The micro-instruction list's picture of a micro-instruction entry.
constexpr int kMicroEntryPicture = 1;

bool EngineHeld() {
  return Core().RunningProgram != -1;
}

bool IsMicroList(const ListView* source) {
  return source != nullptr && source->objectName() == QStringLiteral("Micro");
}

}  // namespace

void DefaultPG::OnStartDrag() {
  // A drag from a program list can only end in the same list.
  for (int i = 1; i <= kProgramSlots; ++i) {
    DefaultPG* window = ExistingProgramWindow(i);
    if (window != nullptr && window != this && !Core().ProgramFiles(i).empty())
      window->PG().SetManualDrop(false);
  }
  list_->SetManualDrop(true);
}

void DefaultPG::OnDragOver(QPoint point) {
  list_->SetDropHighlight(EngineHeld() ? 0 : list_->HitTest(point));
}

void DefaultPG::OnDragDrop(QPoint point, ListView* source) {
  AcceptProgramDrops();
  list_->SetManualDrop(true);
  // Nothing is added while a program holds the engine.
  if (EngineHeld()) {
    list_->SetDropHighlight(0);
    return;
  }
  const int target = list_->HitTest(point);
  // Below the last item the drop goes to the end.
  const int index = target == 0 ? list_->Count() + 1 : target + 1;
  const int p = Slot();
  if (p >= 1 && p <= kProgramSlots && (IsMicroList(source) || source == list_))
    Core().ProgramChanged(p) = kTrue;
  if (IsMicroList(source)) {
    if (!RefuseFullList())
      DropFromMicroList(*source, index);
  } else if (source == list_) {
    MoveWithinList(index);
  }
  FitColumn();
  list_->SetDropHighlight(0);
  if (target != 0)
    list_->SetColumnHeaderText(QStringLiteral("Program ready"));
}

bool DefaultPG::RefuseFullList() {
  if (list_->Count() < kProgramMaxItems)
    return false;
  MsgBox(messages::kTooManyMicroInstructions, MsgButtons::OkOnly, MsgIcon::Information);
  list_->SetDropHighlight(0);
  return true;
}

void DefaultPG::DropFromMicroList(const ListView& micro, int index) {
  const int entry = micro.SelectedIndex();
  if (entry < 1)
    return;
  if (entry == 1) {
    InsertItem(index, QStringLiteral("Breakpoint"), kBreakpointIcon);
  } else {
    const int kind =
        micro.SmallIcon(entry) == kMicroEntryPicture ? kMicroInstructionIcon : kProgramCallIcon;
    // A program's line would not give such a name back whole.
    const QString name = micro.Text(entry);
    const std::string line_name = StepFileName(name.toStdString(), kind);
    if (const std::optional<NameFault> fault = NameFaultOf(line_name, NameUse::kStep)) {
      mi_messages::Show(mi_messages::NameCutInProgram(*fault));
      return;
    }
    InsertItem(index, name, kind);
  }
}

void DefaultPG::MoveWithinList(int index) {
  const int from = list_->SelectedIndex();
  // The start item stays where it is.
  if (from < 2)
    return;
  // The copy takes the stored name along: a moved step names its file still.
  const QVariant tag = list_->Tag(from);
  list_->Add(index, QString(), list_->Text(from), list_->Icon(from), list_->SmallIcon(from));
  list_->SetTag(index, tag);
  list_->Remove(from > index ? from + 1 : from);
  // Dropped onto the item just above, the copy itself went again.
  list_->SetSelectedIndex(from < index ? index - 1 : index);
}

}  // namespace tarsel
