// The step and time-step fields Text3(0..2): every key that changes one is
// checked by lexnum before it takes effect, and the execution time Text3(3)
// follows every change.
#include <QString>

#include "editor/default_mi.h"
#include "editor/entry_rules.h"
#include "editor/key_text_box.h"
#include "keys.h"
#include "number_text.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

constexpr int kTimeStepField = 2;
constexpr int kExecutionTimeField = 3;

editor::NumberKind KindOf(int index) {
  return index == kTimeStepField ? editor::NumberKind::kReal : editor::NumberKind::kWhole;
}

editor::EditState StateOf(const editor::KeyTextBox& box) {
  return {box.text(), box.SelStart(), box.SelLength()};
}

}  // namespace

void DefaultMI::ApplyToField(int index, const editor::EditOutcome& outcome) {
  Text3[index]->setText(outcome.text);
  Text3[index]->setCursorPosition(outcome.caret);
  UpdateExecutionTime();
}

void DefaultMI::Text3KeyDown(int index, int& key_code, int shift) {
  editor::KeyTextBox& box = *Text3[index];
  const bool ctrl_alone = shift == kCtrlMask;
  if (ctrl_alone && key_code == 'C') {
    Core().ClipText = box.text().toStdString();
    key_code = 0;
    return;
  }
  if (index == kExecutionTimeField) {
    // Computed, not typed: only copying it does anything.
    if (key_code == key::kDelete || (ctrl_alone && key_code == 'V'))
      key_code = 0;
    return;
  }
  if (key_code == key::kDelete) {
    ApplyToField(index, editor::FieldDelete(StateOf(box), KindOf(index)));
    key_code = 0;
  } else if (ctrl_alone && key_code == 'V') {
    ApplyToField(index, editor::FieldPaste(StateOf(box), QString::fromStdString(Core().ClipText),
                                           KindOf(index)));
    key_code = 0;
  }
}

void DefaultMI::Text3KeyPress(int index, int key_ascii) {
  if (index == kExecutionTimeField)
    return;
  ApplyToField(index, editor::FieldCharacter(StateOf(*Text3[index]), key_ascii, KindOf(index)));
}

void DefaultMI::UpdateExecutionTime() {
  // A text that does not read leaves the value last read.
  if (auto v = editor::ReadWhole(Text3[0]->text()))
    main_steps_ = *v;
  if (auto v = editor::ReadWhole(Text3[1]->text()))
    intermediate_steps_ = *v;
  if (auto v = editor::ReadReal(Text3[2]->text()))
    time_step_ = *v;
  const double time = static_cast<double>(intermediate_steps_) * time_step_ * main_steps_;
  Text3[3]->setText(QString::fromStdString(ValueText(time)));
}

}  // namespace tarsel
