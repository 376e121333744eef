// The keystroke rules of the editor's number entry, apart from any widget:
// each key builds a candidate text, and the change takes effect only when
// lexnum reads the candidate. The window applies the outcome to the text box.
//
// Positions are 0-based caret positions; `pos` is the start of the selection
// (the caret when nothing is selected) when the key arrives.
#pragma once

#include <QString>

#include "editor/editor_numbers.h"

namespace tarsel::editor {

struct EditState {
  QString text;
  int pos = 0;
  int sel_length = 0;
};

struct EditOutcome {
  QString text;   // the box's text afterwards
  int caret = 0;  // already limited to 0 .. length of text
  bool accepted = false;
};

// A character typed into a step or time-step field (Backspace is code 8).
// The selection goes at once, accepted or not.
EditOutcome FieldCharacter(const EditState& state, int code, NumberKind kind);
// Delete in a field: a selection is removed without a check (blank becomes
// "0"); with nothing selected the character after the caret goes, checked.
EditOutcome FieldDelete(const EditState& state, NumberKind kind);
// Ctrl+V in a field: the whole text becomes `clip` when it passes the check.
EditOutcome FieldPaste(const EditState& state, const QString& clip, NumberKind kind);

// A character typed into the cell editor (real numbers; codes up to 7 change
// nothing).
EditOutcome CellCharacter(const EditState& state, int code);
// Delete in the cell editor: the selection and the character after it (or,
// with nothing selected, the character after the caret), checked.
EditOutcome CellDelete(const EditState& state);

}  // namespace tarsel::editor
